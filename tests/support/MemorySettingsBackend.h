#pragma once

#include "platform/SettingsBackend.h"

#include <QMap>

// Settings held in memory, for tests.
class MemorySettingsBackend : public SettingsBackend
{
public:
    QString read(const QString &name) const override { return values.value(name); }
    bool write(const QString &name, const QString &value) override
    {
        if (failWrites)
            return false;
        values.insert(name, value);
        return true;
    }
    bool remove(const QString &name) override
    {
        values.remove(name);
        return true;
    }

    QMap<QString, QString> values;
    bool failWrites = false;
};
