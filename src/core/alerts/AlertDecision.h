#pragma once

#include "core/alerts/GeoPoint.h"

#include <QString>
#include <optional>

// Whether one event of a refresh raises the alert, and why (or why not).
class AlertDecision
{
public:
    // The alert settings.
    struct Rules
    {
        // "Alert on Mag >=", single precision as the threshold box is read.
        float threshold = 3.5f;
        // "Alert on every new event"; off: the newest row only, as the program always did.
        bool everyNew = true;
        // "Repeat at every refresh": an event alerts at every refresh while it is listed.
        bool repeat = false;
        std::optional<GeoPoint> home;
        // "Only within [ ] km" of home; 0: anywhere. No home: anywhere.
        double withinKm = 0;
        // "or anywhere from M [ ]"; none: no such exception.
        std::optional<float> anywhereFrom;
    };
    // What the refresh knows of the event.
    struct Event
    {
        std::optional<float> magnitude;
        std::optional<GeoPoint> position;
        // Row 0 of the refresh.
        bool newest = false;
        // Not in the previous refresh of the zone (NewEvents).
        bool newThisRefresh = false;
        // Alerted before (AlertedEvents).
        bool alreadyAlerted = false;
        // Later than the moment from which the program watches (the quake alert's time test); read only with
        // "Alert on every new event" off, where the newest row alerts as it always did.
        bool afterWatchStart = true;
    };
    enum class Reason {
        Alert,
        AlertFarButStrong, // outside the distance, at or above "anywhere from"
        AlertAgain,        // "Repeat at every refresh"
        NotNewest,
        NotNew,
        NoMagnitude,
        BelowThreshold,
        NoPosition,
        BeforeWatchStart,
        TooFar,
        AlreadyAlerted,
    };
    struct Verdict
    {
        bool alert = false;
        Reason reason = Reason::NotNewest;
        // From home, when there is a home and the event has a position.
        std::optional<double> distanceKm;
        // The reason in a few words ("below the threshold M 3.5").
        QString text;
    };

    static Verdict decide(const Event &event, const Rules &rules);
};
