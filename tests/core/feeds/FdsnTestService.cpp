#include "FdsnTestService.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The standard's parameters, with the short forms it allows, by their long name.
const QHash<QString, QString> &shortForms()
{
    static const QHash<QString, QString> forms = {
        {QStringLiteral("start"), QStringLiteral("starttime")},
        {QStringLiteral("end"), QStringLiteral("endtime")},
        {QStringLiteral("minlat"), QStringLiteral("minlatitude")},
        {QStringLiteral("maxlat"), QStringLiteral("maxlatitude")},
        {QStringLiteral("minlon"), QStringLiteral("minlongitude")},
        {QStringLiteral("maxlon"), QStringLiteral("maxlongitude")},
        {QStringLiteral("lat"), QStringLiteral("latitude")},
        {QStringLiteral("lon"), QStringLiteral("longitude")},
        {QStringLiteral("minmag"), QStringLiteral("minmagnitude")},
        {QStringLiteral("maxmag"), QStringLiteral("maxmagnitude")},
        {QStringLiteral("magtype"), QStringLiteral("magnitudetype")},
    };
    return forms;
}

const QSet<QString> kParameters = {
    QStringLiteral("starttime"),    QStringLiteral("endtime"),       QStringLiteral("minlatitude"),
    QStringLiteral("maxlatitude"),  QStringLiteral("minlongitude"),  QStringLiteral("maxlongitude"),
    QStringLiteral("latitude"),     QStringLiteral("longitude"),     QStringLiteral("minradius"),
    QStringLiteral("maxradius"),    QStringLiteral("mindepth"),      QStringLiteral("maxdepth"),
    QStringLiteral("minmagnitude"), QStringLiteral("maxmagnitude"),  QStringLiteral("magnitudetype"),
    QStringLiteral("eventtype"),    QStringLiteral("includeallorigins"), QStringLiteral("includeallmagnitudes"),
    QStringLiteral("includearrivals"), QStringLiteral("eventid"),   QStringLiteral("limit"),
    QStringLiteral("offset"),       QStringLiteral("orderby"),       QStringLiteral("catalog"),
    QStringLiteral("contributor"),  QStringLiteral("updatedafter"),  QStringLiteral("format"),
    QStringLiteral("nodata"),
};

bool isTime(const QString &v)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,6})?)?$"));
    if (!form.match(v).hasMatch())
        return false;
    return QDateTime::fromString(v.left(19).size() == 10 ? v + QStringLiteral("T00:00:00") : v.left(19),
                                 Qt::ISODate)
        .isValid();
}

bool number(const QString &v, double &out)
{
    bool ok = false;
    out = v.toDouble(&ok);
    return ok && std::isfinite(out);
}

} // namespace

FdsnTestService::FdsnTestService(Dialect dialect, const QByteArray &reply) : m_dialect(dialect), m_reply(reply)
{
    m_server.setHandler([this](const QByteArray &, const QByteArray &target) { return answer(target); });
}

HttpTestServer::Reply FdsnTestService::answer(const QByteArray &target)
{
    const QString why = refusal(target);
    if (why == QLatin1String("no such method"))
        return {404, "Not Found", "text/plain"};
    if (!why.isEmpty())
        return {400, "Error 400: Bad Request\n\n" + why.toUtf8() + "\n", "text/plain"};
    if (!m_queued.isEmpty())
        return m_queued.takeFirst();
    const QByteArray validators = "ETag: " + etag() + "\r\nLast-Modified: " + lastModified() + "\r\n";
    if (notModified(m_server.heads().constLast())) {
        ++m_notModified;
        HttpTestServer::Reply reply{304, QByteArray(), QByteArray()};
        reply.headers = validators;
        return reply;
    }
    ++m_full;
    const QString format = QUrlQuery(QUrl(QString::fromUtf8(target))).queryItemValue(QStringLiteral("format"));
    HttpTestServer::Reply reply{200, m_reply,
                                format == QLatin1String("geojson") ? "application/json" : "text/plain; charset=utf-8"};
    reply.headers = validators;
    return reply;
}

void FdsnTestService::setReply(const QByteArray &reply)
{
    m_reply = reply;
    ++m_version;
}

QByteArray FdsnTestService::etag() const
{
    return "\"events-" + QByteArray::number(m_version) + "\"";
}

QByteArray FdsnTestService::lastModified() const
{
    // A minute later with every new reply, in the HTTP date form.
    const QDateTime at = QDateTime(QDate(2007, 7, 18), QTime(14, 0), QTimeZone::utc()).addSecs(60 * m_version);
    return QLocale::c().toString(at, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

bool FdsnTestService::notModified(const QByteArray &head) const
{
    // If-None-Match decides when it is there; If-Modified-Since only without it.
    const QByteArray match = HttpTestServer::headerOf(head, "If-None-Match");
    if (!match.isEmpty()) {
        for (const QByteArray &tag : match.split(','))
            if (tag.trimmed() == etag() || tag.trimmed() == "*")
                return true;
        return false;
    }
    const QByteArray since = HttpTestServer::headerOf(head, "If-Modified-Since");
    if (since.isEmpty())
        return false;
    return since == lastModified();
}

QString FdsnTestService::refusal(const QByteArray &target) const
{
    const QUrl url(QString::fromUtf8(target));
    if (url.path() != QLatin1String("/fdsnws/event/1/query"))
        return QStringLiteral("no such method");
    QHash<QString, QString> values;
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        const QString name = shortForms().value(item.first, item.first);
        if (!kParameters.contains(name))
            return QStringLiteral("unknown parameter ") + item.first;
        if (values.contains(name))
            return QStringLiteral("parameter given twice: ") + name;
        if (item.second.isEmpty())
            return QStringLiteral("empty value of ") + name;
        values.insert(name, item.second);
    }
    if (m_dialect == GeoNet)
        for (const char *name : {"limit", "offset", "magnitudetype", "catalog", "contributor"})
            if (values.contains(QLatin1String(name)))
                return QStringLiteral("\"%1\" is not supported").arg(QLatin1String(name));

    for (const char *name : {"starttime", "endtime", "updatedafter"})
        if (values.contains(QLatin1String(name)) && !isTime(values.value(QLatin1String(name))))
            return QStringLiteral("invalid time in ") + QLatin1String(name);

    const double lonRange = m_dialect == Usgs ? 360 : 180;
    struct Range
    {
        const char *min;
        const char *max;
        double low;
        double high;
    };
    for (const Range &r : {Range{"minlatitude", "maxlatitude", -90, 90},
                           Range{"minlongitude", "maxlongitude", -lonRange, lonRange},
                           Range{"mindepth", "maxdepth", -100, 7000}, Range{"minmagnitude", "maxmagnitude", -12, 12},
                           Range{"minradius", "maxradius", 0, 180}}) {
        double low = r.low;
        double high = r.high;
        for (const char *name : {r.min, r.max}) {
            if (!values.contains(QLatin1String(name)))
                continue;
            double v = 0;
            if (!number(values.value(QLatin1String(name)), v) || v < r.low || v > r.high)
                return QStringLiteral("%1 out of range").arg(QLatin1String(name));
            (name == r.min ? low : high) = v;
        }
        if (low > high)
            return QStringLiteral("%1 above %2").arg(QLatin1String(r.min), QLatin1String(r.max));
    }
    if (m_dialect == Usgs && values.contains(QStringLiteral("minlongitude"))
        && values.contains(QStringLiteral("maxlongitude"))
        && values.value(QStringLiteral("maxlongitude")).toDouble() - values.value(QStringLiteral("minlongitude")).toDouble()
               > 360)
        return QStringLiteral("longitude range wider than the Earth");

    if (values.contains(QStringLiteral("limit"))) {
        bool ok = false;
        const int limit = values.value(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 1 || (m_dialect == Usgs && limit > 20000))
            return QStringLiteral("limit out of range");
    }
    const QString orderby = values.value(QStringLiteral("orderby"), QStringLiteral("time"));
    if (!QStringList{QStringLiteral("time"), QStringLiteral("time-asc"), QStringLiteral("magnitude"),
                     QStringLiteral("magnitude-asc")}
             .contains(orderby))
        return QStringLiteral("invalid orderby ") + orderby;
    QStringList formats{QStringLiteral("xml"), QStringLiteral("text")};
    if (m_dialect == Usgs)
        formats << QStringLiteral("geojson") << QStringLiteral("csv") << QStringLiteral("quakeml");
    const QString format = values.value(QStringLiteral("format"), QStringLiteral("xml"));
    if (!formats.contains(format))
        return QStringLiteral("unsupported format ") + format;
    const QString nodata = values.value(QStringLiteral("nodata"), QStringLiteral("204"));
    if (nodata != QLatin1String("204") && nodata != QLatin1String("404"))
        return QStringLiteral("nodata must be 204 or 404");
    return QString();
}
