#include "core/feeds/UsgsGeoJsonScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedTime.h"
#include "core/feeds/FeedValues.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/SnapshotStep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

[[noreturn]] void fail(qsizetype event, const char *what)
{
    throw ScanError(QStringLiteral("event %1: %2").arg(event + 1).arg(QLatin1String(what)));
}

QString optionalText(const QJsonValue &v, qsizetype event, const char *name)
{
    if (v.isString())
        return v.toString();
    if (v.isNull() || v.isUndefined())
        return QString();
    fail(event, name);
}

// Fills the record and the magnitude's type from one feature; returns the event page's absolute address.
QString readEvent(const QJsonValue &feature, qsizetype event, FeedTime &clock, const QString &hostRoot,
                  EventFields &f, QString &magnitudeType)
{
    if (!feature.isObject())
        fail(event, "not an object");
    const QJsonObject object = feature.toObject();
    const QJsonValue properties = object.value(QLatin1String("properties"));
    const QJsonValue geometry = object.value(QLatin1String("geometry"));
    if (!properties.isObject())
        fail(event, "no properties");
    if (!geometry.isObject())
        fail(event, "no geometry");
    const QJsonObject p = properties.toObject();
    const QJsonValue coordinates = geometry.toObject().value(QLatin1String("coordinates"));
    if (!coordinates.isArray())
        fail(event, "no coordinates");
    const QJsonArray c = coordinates.toArray();
    if (c.size() < 2 || !c.at(0).isDouble() || !c.at(1).isDouble())
        fail(event, "longitude or latitude is no number");
    QString depth;
    if (c.size() > 2 && !c.at(2).isNull()) {
        if (!c.at(2).isDouble())
            fail(event, "depth is no number");
        depth = FeedValues::decimal(c.at(2).toDouble());
    }

    const QJsonValue mag = p.value(QLatin1String("mag"));
    QString magnitude;
    if (mag.isDouble())
        magnitude = FeedValues::magnitude(mag.toDouble());
    else if (!mag.isNull() && !mag.isUndefined())
        fail(event, "mag is no number");

    const QJsonValue time = p.value(QLatin1String("time"));
    if (!time.isDouble())
        fail(event, "time is no number");
    const double ms = std::floor(time.toDouble());
    QString date;
    QString clockTime;
    if (!(ms >= double(FeedTime::kFirstMs) && ms <= double(FeedTime::kLastMs))
        || !clock.localText(qint64(ms), date, clockTime))
        fail(event, "time out of range");

    const QString place = optionalText(p.value(QLatin1String("place")), event, "place is no text");
    QString url = optionalText(p.value(QLatin1String("url")), event, "url is no text");
    // Only shown, so a feed that writes no text there is read as before, without a type.
    const QJsonValue type = p.value(QLatin1String("magType"));
    magnitudeType = type.isString() ? type.toString() : QString();

    f.set(EventFields::Magnitude, magnitude);
    f.set(EventFields::Date, date);
    f.set(EventFields::Time, clockTime);
    f.set(EventFields::Latitude, FeedValues::decimal(c.at(1).toDouble()));
    f.set(EventFields::Longitude, FeedValues::decimal(c.at(0).toDouble()));
    f.set(EventFields::Depth, depth);
    f.set(EventFields::Place, place);
    f.set(EventFields::Link, FeedValues::link(url, hostRoot));
    return url;
}

} // namespace

bool UsgsGeoJsonScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.snapshotMode) {
        if (!context.table)
            return false;
        context.table->setEventColumns(EventTable::ListLayout);
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(page.toUtf8(), &parseError);
    if (document.isNull()) {
        context.error = QStringLiteral("not JSON: ") + parseError.errorString();
        return false;
    }
    const QJsonValue features = document.object().value(QLatin1String("features"));
    if (!document.isObject() || !features.isArray()) {
        context.error = QStringLiteral("no features list");
        return false;
    }
    const QJsonArray list = features.toArray();
    FeedTime clock(context.timeZone);
    EventFields f(8);
    RowStep step(context);
    QString magnitudeType;
    try {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString url = readEvent(list.at(i), i, clock, context.hostRoot, f, magnitudeType);
            if (context.snapshotMode) {
                SnapshotStep::show(f, url, context);
                return true;
            }
            step.standard(f, magnitudeType);
        }
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
