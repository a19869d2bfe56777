#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// Reads the date and time texts the feed pages write. Accepted, after trimming surrounding blanks:
//   dates: yyyy/m/d, m/d/yyyy and yyyy-m-d (month and day with one or two digits, four-digit years);
//   times: h:mm, h:mm:ss and h:mm:ss.fff (24-hour clock; an " AM"/" PM" suffix switches to the 12-hour clock;
//          parts of a second are dropped);
//   a date may carry a time after one or more blanks.
// Anything else is no date: no guessing at the order of day and month, no month names.
class FeedDate
{
public:
    static std::optional<QDate> date(const QString &text);
    static std::optional<QTime> time(const QString &text);
    // A date text (with or without a time) and a time text read together as one moment; the time text, when
    // not empty, wins over a time inside the date text. The wall-clock reading is held in UTC so that two
    // readings compare as they stand, with no time-zone or daylight-saving shift.
    static std::optional<QDateTime> dateTime(const QString &dateText, const QString &timeText);
};
