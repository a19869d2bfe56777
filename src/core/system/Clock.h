#pragma once

#include <QDateTime>

// The wall clock, replaceable in tests.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
