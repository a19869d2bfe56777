#include "gui/compact/OnTopChoice.h"

#include "core/settings/SettingsStore.h"

bool OnTopChoice::read(const SettingsStore &store)
{
    return store.readNumber(SettingsCatalogue::OnTop) != 0;
}

void OnTopChoice::store(SettingsStore &store, bool onTop)
{
    store.storeNumber(SettingsCatalogue::OnTop, onTop);
}
