#pragma once

#include <QString>

// The desktop session's start-up entry for this program.
class Autostart
{
public:
    virtual ~Autostart() = default;
    // Writes the entry that starts `program` at login.
    virtual bool enable(const QString &program) = 0;
    // Removes it; a missing entry is no error.
    virtual bool disable() = 0;
};
