#pragma once

#include <QString>

// What a notification about one event says, from plain values.
struct QuakeFacts
{
    double magnitude = 0;
    QString place;    // as the feed writes it; may be empty
    QString timeText; // the time with its zone, as the lists show it ("2026-12-19 21:03:40 CET"); may be empty
    QString fromHome; // distance and direction from home ("120 km SW"); empty without a home position
};

// Builds the notification's summary ("M 6.3 — 120 km SW of Honshu"), its body (the time with its zone, and
// the distance from home) and its urgency.
class QuakeNotice
{
public:
    static QString summary(const QuakeFacts &facts);
    static QString body(const QuakeFacts &facts);
    // Critical from one magnitude above the alert threshold.
    static bool isCritical(double magnitude, double alertThreshold);
};
