/*
 * Rounds down first, then cuts to the range: 0.9 gives 0, 250.7 gives 250, 70000 gives 65535.
 */
#include "gui/compact/RefreshInterval.h"

#include "core/settings/TextNumber.h"

#include <cmath>

int RefreshInterval::milliseconds(const QString &refreshValue)
{
    const double v = std::floor(TextNumber::value(refreshValue));
    if (v < 1)
        return 0;
    if (v > kLongest)
        return kLongest;
    return int(v);
}
