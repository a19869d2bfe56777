#pragma once

#include <QString>

// A persistent store of named text values (the settings of one user).
class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;
    // The value's text; empty when it is missing, unreadable or empty.
    virtual QString read(const QString &name) const = 0;
    // False when the value could not be made durable.
    virtual bool write(const QString &name, const QString &value) = 0;
    // What the user should know about the store since it was opened ("Settings file unreadable: ..."); empty
    // when all is well.
    virtual QString problem() const { return QString(); }
};
