#include "core/settings/SettingsStore.h"

#include "core/settings/SettingNumbers.h"
#include "core/settings/SettingsBackend.h"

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

bool SettingsStore::StoreSetting(SettingsCatalogue::Key key, int n, const QString &value)
{
    return StoreSetting(SettingsCatalogue::name(key, n), value);
}

QString SettingsStore::ReadSetting(SettingsCatalogue::Key key, int n) const
{
    return ReadSetting(SettingsCatalogue::name(key, n));
}

bool SettingsStore::StoreNumber(SettingsCatalogue::Key key, double value)
{
    return StoreSetting(key, SettingsCatalogue::numberText(key, value));
}

double SettingsStore::ReadNumber(SettingsCatalogue::Key key) const
{
    return SettingNumbers::fromText(key, ReadSetting(key));
}
