#pragma once

#include "core/alerts/GeoPoint.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Whether a pushed event and a polled one (perhaps from another provider) are the same earthquake: by the
// provider's id where both carry one of the same provider, else by origin time within 5 s, position within 30 km
// and magnitude within 0.5 (each bound included).
class EventMatch
{
public:
    static constexpr qint64 kTimeMs = 5000;
    static constexpr double kDistanceKm = 30;
    static constexpr float kMagnitude = 0.5f;

    struct Event
    {
        // Who gave the id ("emsc", "usgs"); ids of different providers are never compared.
        QString provider;
        QString id;
        QDateTime time;
        std::optional<GeoPoint> position;
        std::optional<float> magnitude;
    };

    enum class Verdict {
        SameId,
        OtherId,      // same provider, another id: another event, however close
        SameOrigin,   // time, place and magnitude agree
        TooFarInTime,
        TooFar,
        MagnitudeApart,
        NotComparable, // no time or no position on one side
    };

    static Verdict compare(const Event &a, const Event &b);
    static bool same(const Event &a, const Event &b);
};
