#include "core/push/PushMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

namespace {

using Problem = PushMessage::Problem;
using Result = PushMessage::Result;

Result refused(Problem problem, const QString &reason)
{
    Result r;
    r.problem = problem;
    r.reason = reason;
    return r;
}

// A time as the service writes it: ISO 8601 in UTC, with any number of decimals ("2025-03-05T10:06:56.102425Z").
QDateTime isoTime(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return t;
    return t.toUTC();
}

struct Number
{
    bool present = false;
    bool ok = false;
    double value = 0;
};

Number number(const QJsonObject &o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    Number n;
    if (v.isUndefined() || v.isNull())
        return n;
    n.present = true;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return n;
    n.ok = true;
    n.value = v.toDouble();
    return n;
}

QString text(const QJsonObject &o, QLatin1String key)
{
    return o.value(key).toString();
}

} // namespace

Result PushMessage::parse(const QString &message, const QDateTime &now)
{
    // Checked before converting, so that a huge message costs no copy.
    if (message.size() > kMaxBytes)
        return refused(Problem::TooLong, QStringLiteral("longer than 1 MiB"));
    return parse(QByteArrayView(message.toUtf8()), now);
}

Result PushMessage::parse(QByteArrayView message, const QDateTime &now)
{
    if (message.size() > kMaxBytes)
        return refused(Problem::TooLong, QStringLiteral("longer than 1 MiB"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return refused(Problem::NotJson, QStringLiteral("not JSON: ") + error.errorString());
    if (!doc.isObject())
        return refused(Problem::NotAnObject, QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();

    PushedEvent e;
    const QString action = root.value(QLatin1String("action")).toString();
    if (action == QLatin1String("create"))
        e.action = PushedEvent::Action::Create;
    else if (action == QLatin1String("update"))
        e.action = PushedEvent::Action::Update;
    else
        return refused(Problem::UnknownAction, QStringLiteral("action neither create nor update"));

    const QJsonValue data = root.value(QLatin1String("data"));
    const QJsonValue propertiesValue = data.toObject().value(QLatin1String("properties"));
    if (!data.isObject() || !propertiesValue.isObject())
        return refused(Problem::NoProperties, QStringLiteral("no data.properties object"));
    const QJsonObject p = propertiesValue.toObject();

    e.unid = text(p, QLatin1String("unid")).trimmed();
    if (e.unid.isEmpty())
        return refused(Problem::MissingField, QStringLiteral("no unid"));
    if (e.unid.size() > 100)
        return refused(Problem::BadValue, QStringLiteral("unid too long"));

    const QString timeText = text(p, QLatin1String("time"));
    if (timeText.isEmpty())
        return refused(Problem::MissingField, QStringLiteral("no time"));
    e.time = isoTime(timeText);
    if (!e.time.isValid())
        return refused(Problem::BadValue, QStringLiteral("time not ISO 8601"));
    if (now.isValid()) {
        const QDateTime utcNow = now.toUTC();
        if (e.time < utcNow.addDays(-kOldestDays) || e.time > utcNow.addSecs(kAheadSeconds))
            return refused(Problem::OutOfRange, QStringLiteral("time %1 too far from now").arg(timeText));
    }

    struct Field
    {
        const char *key;
        double low;
        double high;
        bool required;
    };
    // Magnitudes below -2 or above 10 have never been measured; depths go no further than the deepest events.
    const Field fields[] = {
        {"lat", -90, 90, true},
        {"lon", -180, 180, true},
        {"mag", -2, 10, true},
        {"depth", -15, 1000, false},
    };
    double values[4] = {0, 0, 0, 0};
    bool have[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        const Field &f = fields[i];
        const Number n = number(p, QLatin1String(f.key));
        if (!n.present) {
            if (f.required)
                return refused(Problem::MissingField, QStringLiteral("no %1").arg(QLatin1String(f.key)));
            continue;
        }
        if (!n.ok)
            return refused(Problem::BadValue, QStringLiteral("%1 not a number").arg(QLatin1String(f.key)));
        if (n.value < f.low || n.value > f.high)
            return refused(Problem::OutOfRange,
                           QStringLiteral("%1 %2 out of range").arg(QLatin1String(f.key)).arg(n.value));
        values[i] = n.value;
        have[i] = true;
    }
    e.latitude = values[0];
    e.longitude = values[1];
    e.magnitude = float(values[2]);
    if (have[3])
        e.depth = values[3];

    const QString lastUpdate = text(p, QLatin1String("lastupdate"));
    if (!lastUpdate.isEmpty()) {
        e.lastUpdate = isoTime(lastUpdate);
        if (!e.lastUpdate.isValid())
            return refused(Problem::BadValue, QStringLiteral("lastupdate not ISO 8601"));
    }
    e.magnitudeType = text(p, QLatin1String("magtype")).trimmed();
    e.region = text(p, QLatin1String("flynn_region")).trimmed();
    e.authority = text(p, QLatin1String("auth")).trimmed();
    e.sourceId = text(p, QLatin1String("source_id")).trimmed();
    e.sourceCatalog = text(p, QLatin1String("source_catalog")).trimmed();
    e.eventType = text(p, QLatin1String("evtype")).trimmed();

    Result r;
    r.event = e;
    return r;
}
