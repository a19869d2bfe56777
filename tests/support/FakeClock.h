#pragma once

#include "core/system/Clock.h"

// A clock that stands still until the test moves it.
class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &t = QDateTime(QDate(2007, 7, 18), QTime(14, 23, 5))) : time(t) {}
    QDateTime now() const override { return time; }
    QDateTime time;
};
