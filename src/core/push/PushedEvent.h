#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>

// One event as the push service sends it ("create" or "update"), checked: every number is in range.
struct PushedEvent
{
    enum class Action { Create, Update };

    Action action = Action::Create;
    // The service's own id of the event ("20250305_0000090"); an update names the event by it.
    QString unid;
    // Origin time, UTC.
    QDateTime time;
    double latitude = 0;
    double longitude = 0;
    // Kilometres, positive down; none when not sent.
    std::optional<double> depth;
    float magnitude = 0;
    // "ml", "mw", ...; may be empty.
    QString magnitudeType;
    // The region's name ("WESTERN TURKEY").
    QString region;
    // When the service last changed the event, UTC; invalid when not sent.
    QDateTime lastUpdate;
    // The agency that located it ("AFAD").
    QString authority;
    // The id in the service's source catalogue, and that catalogue ("EMSC-RTS").
    QString sourceId;
    QString sourceCatalog;
    // "ke" (known earthquake), ...
    QString eventType;
};

Q_DECLARE_METATYPE(PushedEvent)
