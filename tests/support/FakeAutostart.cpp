/*
 * Keeps the autostart entry in memory, counts the changes and reports success.
 */
#include "FakeAutostart.h"

bool FakeAutostart::enable(const QString &program)
{
    entry = program;
    ++writes;
    return true;
}

bool FakeAutostart::disable()
{
    entry.clear();
    ++deletes;
    return true;
}
