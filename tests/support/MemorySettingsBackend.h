#pragma once

#include "core/system/SettingsBackend.h"

#include <QMap>

// Settings held in memory, for tests.
class MemorySettingsBackend : public SettingsBackend
{
public:
    QString read(const QString &name) const override { return values.value(name); }
    bool write(const QString &name, const QString &value) override;

    QMap<QString, QString> values;
    bool failWrites = false;
};
