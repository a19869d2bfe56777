#pragma once

#include "platform/SettingsBackend.h"

#include <QMap>

// Settings that live only as long as the pictures are taken.
class MemoryBackend : public SettingsBackend
{
public:
    QString read(const QString &name) const override { return m_values.value(name); }
    bool write(const QString &name, const QString &value) override
    {
        m_values.insert(name, value);
        return true;
    }
    bool remove(const QString &name) override
    {
        m_values.remove(name);
        return true;
    }

private:
    QMap<QString, QString> m_values;
};
