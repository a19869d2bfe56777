#include "core/feeds/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>

// The reader takes what QJsonDocument::fromJson takes and reads the same values from it: every row is read by
// both and compared, faults included.
class JsonReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void sameAsDocument_data();
    void sameAsDocument();
    void nesting_data();
    void nesting();
    void continuesFromPosition();
};

namespace {

// A document's values as the reader finds them; a repeated key keeps its last value, as fromJson does.
QJsonValue build(JsonReader &json)
{
    switch (json.peek()) {
    case JsonReader::Kind::Object: {
        json.enterObject();
        QJsonObject object;
        QStringView key;
        while (json.nextMember(key)) {
            const QString name = key.toString();
            object.insert(name, build(json));
        }
        return object;
    }
    case JsonReader::Kind::Array: {
        json.enterArray();
        QJsonArray array;
        while (json.nextElement())
            array.append(build(json));
        return array;
    }
    case JsonReader::Kind::String: {
        QString text;
        json.readString(text);
        return text;
    }
    case JsonReader::Kind::Number: {
        double number = 0;
        json.readNumber(number);
        return number;
    }
    case JsonReader::Kind::Boolean: {
        bool value = false;
        json.readBoolean(value);
        return value;
    }
    case JsonReader::Kind::Null:
        json.readNull();
        return QJsonValue::Null;
    case JsonReader::Kind::Invalid:
        break;
    }
    json.skipValue();
    return QJsonValue::Undefined;
}

// One text for equal values: numbers as the double a reader of either gets (a document keeps integers apart),
// the sign of zero included.
QString canonical(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        QStringList members;
        for (auto it = object.begin(); it != object.end(); ++it)
            members << canonical(it.key()) + u':' + canonical(it.value());
        return u'{' + members.join(u',') + u'}';
    }
    case QJsonValue::Array: {
        QStringList elements;
        for (const QJsonValue &element : value.toArray())
            elements << canonical(element);
        return u'[' + elements.join(u',') + u']';
    }
    case QJsonValue::String: {
        QString hex;
        for (QChar c : value.toString())
            hex += QString::number(c.unicode(), 16) + u' ';
        return u'"' + hex + u'"';
    }
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return (std::signbit(d) && d == 0 ? QStringLiteral("-0") : QString::number(d, 'g', 17));
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("undefined");
}

struct Reading
{
    bool ok = false;
    QString value;
    QString error;
};

Reading byReader(const QString &text)
{
    JsonReader json(text);
    Reading r;
    const JsonReader::Kind top = json.peek();
    if (top != JsonReader::Kind::Object && top != JsonReader::Kind::Array) {
        r.error = QStringLiteral("no object or array at the start");
        return r;
    }
    const QJsonValue value = build(json);
    r.ok = json.atEnd();
    r.error = json.error();
    if (r.ok)
        r.value = canonical(value);
    return r;
}

Reading byDocument(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    Reading r;
    r.ok = !document.isNull();
    if (r.ok)
        r.value = canonical(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    return r;
}

} // namespace

void JsonReaderTest::sameAsDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    const auto row = [](const char *name, const QString &text, bool ok) { QTest::newRow(name) << text << ok; };
    row("feature", QStringLiteral(R"({"type":"Feature","properties":{"mag":1.29,"place":"10km NE of Aguanga, CA",)"
                                  R"("time":1512342790490,"felt":null,"tsunami":0,"alert":false,"ok":true},)"
                                  R"("geometry":{"type":"Point","coordinates":[-116.79,33.49,4.37]},"id":"ci1"})"),
        true);
    row("empty object", QStringLiteral("{}"), true);
    row("empty array", QStringLiteral("[]"), true);
    row("nested empties", QStringLiteral(R"({"a":[[],{},[{}]],"b":{"c":{}}})"), true);
    row("blanks everywhere", QStringLiteral(" \r\n\t{ \"a\" : [ 1 , 2 ] , \"b\" : null } \n"), true);
    row("byte order mark", QStringLiteral("\xfeff{\"a\":1}"), true);
    row("repeated key keeps the last", QStringLiteral(R"({"a":1,"b":2,"a":{"x":3}})"), true);
    row("escapes", QStringLiteral(R"({"a":"q\"b\\s\/b\bf\fn\nr\rt\t","b":"\u00e9\u00E9"})"), true);
    row("surrogate pair escape", QStringLiteral(R"({"a":"\uD83D\uDE00"})"), true);
    row("lone surrogate escape", QStringLiteral(R"({"a":"\uDE00x"})"), true);
    row("escaped key", QStringLiteral(R"({"\u0061":5,"a\"b":6})"), true);
    row("unknown escape is its character", QStringLiteral(R"({"a":"\x\U0041"})"), true);
    row("raw control character", QStringLiteral("{\"a\":\"x\ty\x01\"}"), true);
    row("text beyond latin", QStringLiteral(u"{\"ort\":\"Ōita 大分 😀\"}"), true);
    row("numbers", QStringLiteral(R"([0,-0,-0.0,1.5,-2.25e3,1E+2,1e-2,123456789012345678901234567890.5e-10])"), true);
    row("integers past a double's exactness", QStringLiteral("[9007199254740993,99999999999999999999,"
                                                             "-9223372036854775809]"),
        true);
    row("point without digits after it", QStringLiteral("[1.,-0.,1.e5]"), true);
    row("point without digits before it", QStringLiteral("[.5,-.5]"), true);
    row("smallest numbers", QStringLiteral("[1e-310,4.9e-324]"), true);
    row("long plain number", QStringLiteral("[1") + QString(400, u'0') + QStringLiteral("]"), false);
    row("long fraction", QStringLiteral("[0.") + QString(400, u'0') + QStringLiteral("1]"), false);

    row("empty text", QString(), false);
    row("blanks only", QStringLiteral("  "), false);
    row("number at the top", QStringLiteral("1"), false);
    row("text at the top", QStringLiteral("\"s\""), false);
    row("form feed is no blank", QStringLiteral("\f{}"), false);
    row("garbage after the document", QStringLiteral("{} x"), false);
    row("second document", QStringLiteral("{}{}"), false);
    row("close too many", QStringLiteral("{\"a\":1}}"), false);
    row("unterminated object", QStringLiteral("{\"a\":1"), false);
    row("unterminated array", QStringLiteral("[1,2"), false);
    row("unterminated text", QStringLiteral("{\"a\":\"abc"), false);
    row("text ends in a backslash", QStringLiteral("{\"a\":\"\\"), false);
    row("missing colon", QStringLiteral("{\"a\" 1}"), false);
    row("key no text", QStringLiteral("{1:2}"), false);
    row("comma first in an object", QStringLiteral("{,}"), false);
    row("comma last in an object", QStringLiteral("{\"a\":1,}"), false);
    row("comma first in an array", QStringLiteral("[,1]"), false);
    row("comma last in an array", QStringLiteral("[1,]"), false);
    row("missing comma in an array", QStringLiteral("[1 2]"), false);
    row("missing comma in an object", QStringLiteral("{\"a\":1 \"b\":2}"), false);
    row("missing value", QStringLiteral("{\"a\":}"), false);
    row("short unicode escape", QStringLiteral(R"({"a":"\u12"})"), false);
    row("unicode escape no hex", QStringLiteral(R"({"a":"\u12zz"})"), false);
    row("plus sign", QStringLiteral("[+1]"), false);
    row("minus alone", QStringLiteral("[-]"), false);
    row("point alone", QStringLiteral("[.]"), false);
    row("exponent without digits", QStringLiteral("[1e]"), false);
    row("exponent sign without digits", QStringLiteral("[1e+]"), false);
    row("exponent without a number", QStringLiteral("[.e5]"), false);
    row("leading zero", QStringLiteral("[01]"), false);
    row("hexadecimal", QStringLiteral("[0x1]"), false);
    row("too large", QStringLiteral("[1e400]"), false);
    row("too small", QStringLiteral("[1e-400]"), false);
    row("short literal", QStringLiteral("[nul]"), false);
    row("literal runs on", QStringLiteral("[true1]"), false);
    row("capital literal", QStringLiteral("[True]"), false);
    row("nul character", QStringLiteral("{\"a\":1") + QChar(0) + QStringLiteral("}"), false);
}

void JsonReaderTest::sameAsDocument()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    const Reading document = byDocument(text);
    const Reading reader = byReader(text);
    // The row's own expectation keeps the table honest about fromJson as well.
    QCOMPARE(document.ok, ok);
    QCOMPARE(reader.ok, document.ok);
    QCOMPARE(reader.value, document.value);
    if (!reader.ok)
        QVERIFY2(!reader.error.isEmpty(), "a fault says what it is");
}

void JsonReaderTest::nesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("ok");

    QTest::newRow("as deep as allowed") << JsonReader::kDeepest << true;
    QTest::newRow("one deeper") << JsonReader::kDeepest + 1 << false;
    QTest::newRow("far deeper") << 100000 << false;
}

void JsonReaderTest::nesting()
{
    QFETCH(int, depth);
    QFETCH(bool, ok);

    const QString text = QString(depth, u'[') + QString(depth, u']');
    QCOMPARE(byDocument(text).ok, ok);
    QCOMPARE(byReader(text).ok, ok);
    // Objects count the same as arrays.
    QString objects;
    for (int i = 0; i < depth; ++i)
        objects += QStringLiteral("{\"a\":");
    objects += QStringLiteral("1") + QString(depth, u'}');
    QCOMPARE(byReader(objects).ok, ok);
}

// A second reader started at a member's value reads that value alone, as the feeds do after checking the page.
void JsonReaderTest::continuesFromPosition()
{
    const QString text = QStringLiteral(R"({"skip":[1,{"x":2}],"list":  [10, 20],"after":true})");
    JsonReader first(text);
    QVERIFY(first.enterObject());
    qsizetype list = -1;
    QStringView key;
    while (first.nextMember(key)) {
        if (key == u"list")
            list = first.position();
        QVERIFY(first.skipValue());
    }
    QVERIFY(first.atEnd());
    QVERIFY(list > 0);

    JsonReader second(text, list);
    QVERIFY(second.enterArray());
    QList<double> numbers;
    double n = 0;
    while (second.nextElement()) {
        QVERIFY(second.readNumber(n));
        numbers << n;
    }
    QVERIFY(!second.failed());
    QCOMPARE(numbers, (QList<double>{10, 20}));
}

QTEST_GUILESS_MAIN(JsonReaderTest)
#include "tst_jsonreader.moc"
