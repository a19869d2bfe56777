#include "core/settings/SettingsStore.h"

#include "core/settings/SettingNumbers.h"
#include "core/system/SettingsBackend.h"

bool SettingsStore::storeSetting(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return false;
    ++m_changes;
    return m_backend.write(name, value);
}

QString SettingsStore::readSetting(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    return m_backend.read(name);
}

bool SettingsStore::storeSetting(SettingsCatalogue::Key key, int n, const QString &value)
{
    return storeSetting(SettingsCatalogue::name(key, n), value);
}

QString SettingsStore::readSetting(SettingsCatalogue::Key key, int n) const
{
    return readSetting(SettingsCatalogue::name(key, n));
}

bool SettingsStore::storeNumber(SettingsCatalogue::Key key, double value)
{
    return storeSetting(key, SettingsCatalogue::numberText(key, value));
}

double SettingsStore::readNumber(SettingsCatalogue::Key key) const
{
    return SettingNumbers::fromText(key, readSetting(key));
}
