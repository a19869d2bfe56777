/*
 * With failWrites set, a write reports failure and changes nothing.
 */
#include "MemorySettingsBackend.h"

bool MemorySettingsBackend::write(const QString &name, const QString &value)
{
    if (failWrites)
        return false;
    values.insert(name, value);
    return true;
}
