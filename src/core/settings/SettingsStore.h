#pragma once

#include "core/settings/SettingsCatalogue.h"

#include <QString>

class SettingsBackend;

// storeSetting / readSetting: text values by name. A missing value and an empty one read the same.
class SettingsStore
{
public:
    explicit SettingsStore(SettingsBackend &backend) : m_backend(backend) {}

    // By stored name: the store's own operations (and what tests check the stored names with). The program
    // names its values by their catalogue key.
    // False when the value could not be stored; the old value then stays.
    bool storeSetting(const QString &name, const QString &value);
    QString readSetting(const QString &name) const;

    // The catalogue's values, stored and read under their stored names.
    bool storeSetting(SettingsCatalogue::Key key, const QString &value) { return storeSetting(name(key), value); }
    QString readSetting(SettingsCatalogue::Key key) const { return readSetting(name(key)); }
    // A numbered value ("User" + n).
    bool storeSetting(SettingsCatalogue::Key key, int n, const QString &value);
    QString readSetting(SettingsCatalogue::Key key, int n) const;
    // A number in the value's stored form (SettingsCatalogue::numberText).
    bool storeNumber(SettingsCatalogue::Key key, double value);
    // The value read as a number and kept inside its setting's range (SettingNumbers): what every reader of a
    // number that has no box in the Settings dialog calls.
    double readNumber(SettingsCatalogue::Key key) const;
    // How many times a value was stored here. While it stays the same and no event is handled, every
    // read gives what it gave before: the backend takes in changes of its file only when it writes or when
    // the event loop lets it.
    quint64 changes() const { return m_changes; }

private:
    static QString name(SettingsCatalogue::Key key) { return SettingsCatalogue::name(key); }

    SettingsBackend &m_backend;
    quint64 m_changes = 0;
};
