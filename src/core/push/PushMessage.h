#pragma once

#include "core/push/PushedEvent.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

// Reads one message of the push service: JSON {"action": "create" | "update", "data": <GeoJSON Feature>}, whose
// properties carry unid, time, lat, lon, mag (required) and depth, magtype, flynn_region, lastupdate, auth,
// source_id, source_catalog, evtype. A message that is not that, or whose values are absurd, is refused with the
// reason.
class PushMessage
{
public:
    static constexpr qsizetype kMaxBytes = 1024 * 1024;
    // Origin times further back than this, or ahead of now by more than the skew, are refused.
    static constexpr qint64 kOldestDays = 366;
    static constexpr qint64 kAheadSeconds = 600;

    enum class Problem {
        None,
        TooLong,
        NotJson,
        NotAnObject,
        UnknownAction,
        NoProperties,
        MissingField,
        BadValue,
        OutOfRange,
    };

    struct Result
    {
        std::optional<PushedEvent> event;
        Problem problem = Problem::None;
        // A few words for the error line ("latitude 200 out of range").
        QString reason;
    };

    // `now` (UTC) bounds the origin time.
    static Result parse(QByteArrayView message, const QDateTime &now);
    static Result parse(const QString &message, const QDateTime &now);
};
