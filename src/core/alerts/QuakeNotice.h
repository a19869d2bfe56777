#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// What a notification about one event says, from plain values.
struct QuakeFacts
{
    double magnitude = 0;
    QString place;                     // as the feed writes it; may be empty
    QDateTime time;                    // the moment of the event; invalid when unknown
    std::optional<double> distanceKm;  // from home; empty without a home position
    double azimuthDegrees = 0;         // from home towards the event, clockwise from north
};

// Builds the notification's summary ("M 6.3 — 120 km SW of Honshu"), its body (the time in the zone the user
// reads times in, and the distance from home) and its urgency.
class QuakeNotice
{
public:
    static QString summary(const QuakeFacts &facts);
    static QString body(const QuakeFacts &facts, const QTimeZone &shownZone);
    // Critical from one magnitude above the alert threshold.
    static bool isCritical(double magnitude, double alertThreshold);
    // One of the 16 compass points ("N", "NNE", ..., "NNW") for a direction in degrees.
    static QString compassPoint(double azimuthDegrees);
    // "2026-12-19 21:03:40 CET": the time and the zone's abbreviation.
    static QString timeWithZone(const QDateTime &time, const QTimeZone &shownZone);
};
