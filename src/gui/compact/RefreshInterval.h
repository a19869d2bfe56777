#pragma once

#include <QString>

// The compact displays tick at the refresh value read as milliseconds. A timer takes 1..65535 ms here:
// larger values are cut to 65535, and anything below 1 ms (0, negative, no number) means "no timer".
class RefreshInterval
{
public:
    static constexpr int kLongest = 65535;
    // 0 when the timer should not run.
    static int milliseconds(const QString &refreshValue);
};
