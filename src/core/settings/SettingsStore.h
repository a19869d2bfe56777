#pragma once

#include <QString>

class SettingsBackend;

// StoreSetting / ReadSetting: text values by name. A missing value and an empty one read the same.
class SettingsStore
{
public:
    explicit SettingsStore(SettingsBackend &backend) : m_backend(backend) {}

    // False when the value could not be stored; the old value then stays.
    bool StoreSetting(const QString &name, const QString &value);
    QString ReadSetting(const QString &name) const;
    // The value read as a number and kept inside its setting's range (SettingNumbers): what every reader of a
    // number that has no box in the Settings dialog calls.
    double ReadNumber(const QString &name) const;
    // How many times a value was stored here. While it stays the same and no event is handled, every
    // read gives what it gave before: the backend takes in changes of its file only when it writes or when
    // the event loop lets it.
    quint64 changes() const { return m_changes; }

private:
    SettingsBackend &m_backend;
    quint64 m_changes = 0;
};
