#include "core/settings/SettingsStore.h"

#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingNumbers.h"

bool SettingsStore::StoreSetting(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return false;
    ++m_changes;
    return m_backend.write(name, value);
}

QString SettingsStore::ReadSetting(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    return m_backend.read(name);
}

double SettingsStore::ReadNumber(const QString &name) const
{
    return SettingNumbers::fromText(name, ReadSetting(name));
}
