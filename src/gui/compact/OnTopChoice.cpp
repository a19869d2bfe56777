#include "gui/compact/OnTopChoice.h"

#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

namespace {
const QString kName = QStringLiteral("TopForm");
}

bool OnTopChoice::read(const SettingsStore &store)
{
    return TextNumber::value(store.ReadSetting(kName)) != 0;
}

void OnTopChoice::store(SettingsStore &store, bool onTop)
{
    store.StoreSetting(kName, onTop ? QStringLiteral("1") : QStringLiteral("0"));
}
