#include "core/feeds/UsgsGeoJsonScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedTime.h"
#include "core/feeds/FeedValues.h"
#include "core/feeds/JsonReader.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/SnapshotStep.h"

#include <cmath>

namespace {

[[noreturn]] void fail(qsizetype event, const char *what)
{
    throw ScanError(QStringLiteral("event %1: %2").arg(event + 1).arg(QLatin1String(what)));
}

// One member's value, as far as the feed's fields care.
struct Value
{
    enum Kind { Absent, Null, Number, Text, Other };
    Kind kind = Absent;
    double number = 0;
    QString text;
};

// What a feature's wanted members hold; a member written twice counts by its last value, as in a document.
// Kept from feature to feature so that the texts keep their buffers.
struct Feature
{
    bool properties = false;
    bool geometry = false;
    bool coordinates = false;
    Value mag;
    Value time;
    Value place;
    Value url;
    Value magType;
    int coordinateCount = 0;
    Value coordinate[3];
};

bool readValue(JsonReader &json, Value &value)
{
    switch (json.peek()) {
    case JsonReader::Kind::Number:
        value.kind = Value::Number;
        return json.readNumber(value.number);
    case JsonReader::Kind::String:
        value.kind = Value::Text;
        return json.readString(value.text);
    case JsonReader::Kind::Null:
        value.kind = Value::Null;
        return json.readNull();
    default:
        value.kind = Value::Other;
        return json.skipValue();
    }
}

bool readProperties(JsonReader &json, Feature &feature)
{
    for (Value *value : {&feature.mag, &feature.time, &feature.place, &feature.url, &feature.magType})
        value->kind = Value::Absent;
    feature.properties = json.enterObject();
    if (!feature.properties)
        return json.skipValue();
    QStringView key;
    while (json.nextMember(key)) {
        Value *wanted = key == u"mag"       ? &feature.mag
                        : key == u"time"    ? &feature.time
                        : key == u"place"   ? &feature.place
                        : key == u"url"     ? &feature.url
                        : key == u"magType" ? &feature.magType
                                            : nullptr;
        if (!(wanted ? readValue(json, *wanted) : json.skipValue()))
            return false;
    }
    return !json.failed();
}

bool readCoordinates(JsonReader &json, Feature &feature)
{
    feature.coordinateCount = 0;
    feature.coordinates = json.enterArray();
    if (!feature.coordinates)
        return json.skipValue();
    while (json.nextElement()) {
        const int n = feature.coordinateCount++;
        if (!(n < 3 ? readValue(json, feature.coordinate[n]) : json.skipValue()))
            return false;
    }
    return !json.failed();
}

bool readGeometry(JsonReader &json, Feature &feature)
{
    feature.coordinates = false;
    feature.geometry = json.enterObject();
    if (!feature.geometry)
        return json.skipValue();
    QStringView key;
    while (json.nextMember(key)) {
        if (!(key == u"coordinates" ? readCoordinates(json, feature) : json.skipValue()))
            return false;
    }
    return !json.failed();
}

// False when the feature is no object; the reader's fault shows in the reader.
bool readFeature(JsonReader &json, Feature &feature)
{
    feature.properties = false;
    feature.geometry = false;
    feature.coordinates = false;
    if (!json.enterObject())
        return false;
    QStringView key;
    while (json.nextMember(key)) {
        const bool read = key == u"properties" ? readProperties(json, feature)
                          : key == u"geometry" ? readGeometry(json, feature)
                                               : json.skipValue();
        if (!read)
            break;
    }
    return true;
}

// A text member: empty when it is null or missing.
const QString &optionalText(const Value &value, qsizetype event, const char *name)
{
    static const QString none;
    if (value.kind == Value::Text)
        return value.text;
    if (value.kind == Value::Null || value.kind == Value::Absent)
        return none;
    fail(event, name);
}

// Fills the record and the magnitude's type from one feature; returns the event page's address as the feed
// writes it.
QString fillEvent(const Feature &feature, qsizetype event, FeedTime &clock, const QString &hostRoot, EventFields &f,
                  QString &magnitudeType)
{
    if (!feature.properties)
        fail(event, "no properties");
    if (!feature.geometry)
        fail(event, "no geometry");
    if (!feature.coordinates)
        fail(event, "no coordinates");
    const Value *c = feature.coordinate;
    if (feature.coordinateCount < 2 || c[0].kind != Value::Number || c[1].kind != Value::Number)
        fail(event, "longitude or latitude is no number");
    QString depth;
    if (feature.coordinateCount > 2 && c[2].kind != Value::Null) {
        if (c[2].kind != Value::Number)
            fail(event, "depth is no number");
        depth = FeedValues::decimal(c[2].number);
    }

    QString magnitude;
    if (feature.mag.kind == Value::Number)
        magnitude = FeedValues::magnitude(feature.mag.number);
    else if (feature.mag.kind != Value::Null && feature.mag.kind != Value::Absent)
        fail(event, "mag is no number");

    if (feature.time.kind != Value::Number)
        fail(event, "time is no number");
    const double ms = std::floor(feature.time.number);
    QString date;
    QString clockTime;
    if (!(ms >= double(FeedTime::kFirstMs) && ms <= double(FeedTime::kLastMs))
        || !clock.localText(qint64(ms), date, clockTime))
        fail(event, "time out of range");

    const QString &place = optionalText(feature.place, event, "place is no text");
    const QString &url = optionalText(feature.url, event, "url is no text");
    // Only shown, so a feed that writes no text there is read as before, without a type.
    magnitudeType = feature.magType.kind == Value::Text ? feature.magType.text : QString();

    f.set(EventFields::Magnitude, magnitude);
    f.set(EventFields::Date, date);
    f.set(EventFields::Time, clockTime);
    f.set(EventFields::Latitude, FeedValues::decimal(c[1].number));
    f.set(EventFields::Longitude, FeedValues::decimal(c[0].number));
    f.set(EventFields::Depth, depth);
    f.set(EventFields::Place, place);
    f.set(EventFields::Link, FeedValues::link(url, hostRoot));
    return url;
}

// Checks the whole document first, as a parse into a document would, so that a fault anywhere adds no row;
// returns where the top object's features value starts (its last, if written twice), -1 when it has none.
qsizetype featuresOf(QStringView page, QString &error)
{
    JsonReader json(page);
    qsizetype features = -1;
    const JsonReader::Kind top = json.peek();
    if (top == JsonReader::Kind::Object) {
        json.enterObject();
        QStringView key;
        while (json.nextMember(key)) {
            if (key == u"features")
                features = json.position();
            if (!json.skipValue())
                break;
        }
    } else if (top == JsonReader::Kind::Array) {
        json.skipValue();
    } else if (!json.failed()) {
        error = QStringLiteral("not JSON: no object or array at the start");
        return -1;
    }
    if (!json.atEnd()) {
        error = QStringLiteral("not JSON: ") + json.error();
        return -1;
    }
    if (features < 0)
        error = QStringLiteral("no features list");
    return features;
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
    const qsizetype features = featuresOf(page, context.error);
    if (features < 0)
        return false;
    JsonReader json(page, features);
    if (!json.enterArray()) {
        context.error = QStringLiteral("no features list");
        return false;
    }
    FeedTime clock(context.timeZone);
    EventFields f(8);
    RowStep step(context);
    Feature feature;
    QString magnitudeType;
    try {
        for (qsizetype i = 0; json.nextElement(); ++i) {
            if (!readFeature(json, feature))
                fail(i, "not an object");
            if (json.failed())
                break;
            const QString url = fillEvent(feature, i, clock, context.hostRoot, f, magnitudeType);
            if (context.snapshotMode) {
                SnapshotStep::show(f, url, context);
                return true;
            }
            step.standard(f, magnitudeType);
        }
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
    if (json.failed()) {
        context.error = QStringLiteral("not JSON: ") + json.error();
        return false;
    }
    return true;
}
