#pragma once

#include "HttpTestServer.h"

#include <QByteArray>
#include <QString>

// A loopback server that plays one provider's FDSN event service: it checks each query the way the FDSN
// event web service specification (version 1.2) says a service reads it, with the provider's known
// differences, answers 400 with the reason for a query it refuses and 200 with the given reply otherwise.
class FdsnTestService
{
public:
    enum Dialect {
        Standard, // EMSC, INGV, GEOFON: the standard's parameters, text or xml
        Usgs,     // + geojson; longitudes from -360 to 360 so a box can cross the date line
        GeoNet,   // the standard without limit, offset, magnitudetype, catalog, contributor
    };

    FdsnTestService(Dialect dialect, const QByteArray &reply);

    bool start() { return m_server.start(); }
    QString base() const { return m_server.base(); }
    QList<QByteArray> targets() const { return m_server.targets(); }
    // Why the service refuses a request target (path and query); empty when it answers it.
    QString refusal(const QByteArray &target) const;

private:
    HttpTestServer::Reply answer(const QByteArray &target) const;

    Dialect m_dialect;
    QByteArray m_reply;
    HttpTestServer m_server;
};
