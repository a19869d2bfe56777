#pragma once

#include "HttpTestServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A loopback server that plays one provider's FDSN event service: it checks each query the way the FDSN
// event web service specification (version 1.2) says a service reads it, with the provider's known
// differences, answers 400 with the reason for a query it refuses and 200 with the given reply otherwise.
// Each reply has an ETag and a Last-Modified of its own; a request that names the reply's (If-None-Match, else
// If-Modified-Since) gets 304 and no body. Other answers (204, 429, 503 ...) can be queued for the next requests.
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
    QList<QByteArray> heads() const { return m_server.heads(); }
    // Why the service refuses a request target (path and query); empty when it answers it.
    QString refusal(const QByteArray &target) const;

    // A new reply: the events changed, and so do the validators.
    void setReply(const QByteArray &reply);
    QByteArray etag() const;
    QByteArray lastModified() const;
    // The next accepted query gets this answer instead (one per queued answer, in order).
    void answerNext(const HttpTestServer::Reply &reply) { m_queued.append(reply); }
    // Whole replies (200 with the body) and "not modified" answers given so far.
    int fullReplies() const { return m_full; }
    int notModifiedReplies() const { return m_notModified; }

private:
    HttpTestServer::Reply answer(const QByteArray &target);
    bool notModified(const QByteArray &head) const;

    Dialect m_dialect;
    QByteArray m_reply;
    int m_version = 1;
    QList<HttpTestServer::Reply> m_queued;
    int m_full = 0;
    int m_notModified = 0;
    HttpTestServer m_server;
};
