#include "core/feeds/EventTable.h"
#include "core/feeds/FeedTime.h"
#include "core/feeds/FeedValues.h"
#include "core/feeds/NumberText.h"
#include "core/feeds/FdsnTextScanner.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/TextCursor.h"
#include "core/feeds/Zones.h"
#include "core/settings/ServerConfig.h"

#include <QDateTime>
#include <QtTest>
#include <functional>

class ScannerPartsTest : public QObject
{
    Q_OBJECT
private slots:
    void textOperations_data();
    void textOperations();
    void isoTimes_data();
    void isoTimes();
    void keptDates_data();
    void keptDates();
    void localTime_data();
    void localTime();
    void numberTexts_data();
    void numberTexts();
    void fdsnRows_data();
    void fdsnRows();
    void todaysZones_data();
    void todaysZones();
};

void ScannerPartsTest::textOperations_data()
{
    QTest::addColumn<QString>("text");
    // Steps "op|argument|argument" run in order on the same remaining text; the last one's result counts.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result"); // "error" when a step is out of range

    QTest::newRow("find-first") << "abcab" << QStringList{"find|ab|1"} << "1";
    QTest::newRow("find-from-later") << "abcab" << QStringList{"find|ab|2"} << "4";
    QTest::newRow("find-none") << "abcab" << QStringList{"find|x|1"} << "0";
    QTest::newRow("find-case-sensitive") << "abc" << QStringList{"find|A|1"} << "0";
    QTest::newRow("find-start-past-end") << "abc" << QStringList{"find|a|10"} << "0";
    QTest::newRow("find-start-zero") << "abc" << QStringList{"find|a|0"} << "error";
    QTest::newRow("find-relative-after-from") << "x<y<z" << QStringList{"find|<|1", "from|3", "find|<|1"} << "2";
    QTest::newRow("find-again-from-earlier") << "a<b<c" << QStringList{"find|<|3", "find|<|1"} << "2";
    QTest::newRow("find-again-past-memo") << "a<b<c<" << QStringList{"find|<|1", "find|<|3", "find|<|5"} << "6";
    QTest::newRow("find-another-needle-of-same-size") << "a<b>c" << QStringList{"find|<|1", "find|>|1"} << "4";
    QTest::newRow("find-none-left-after-memo") << "a<b" << QStringList{"find|<|1", "from|3", "find|<|1"} << "0";
    // The single-character search ("findc") answers as the general one does.
    QTest::newRow("findc-again-past-memo") << "a<b<c<" << QStringList{"findc|<|1", "findc|<|3", "findc|<|5"} << "6";
    QTest::newRow("findc-again-from-earlier") << "a<b<c" << QStringList{"findc|<|3", "findc|<|1"} << "2";
    QTest::newRow("findc-after-from") << "x<y<z" << QStringList{"findc|<|1", "from|3", "findc|<|1"} << "2";
    QTest::newRow("findc-none-left") << "a<b" << QStringList{"findc|<|1", "from|3", "findc|<|1"} << "0";
    QTest::newRow("findc-last-character") << "abc" << QStringList{"findc|c|3"} << "3";
    QTest::newRow("findc-start-past-end") << "abc" << QStringList{"findc|a|4"} << "0";
    QTest::newRow("findc-start-zero") << "abc" << QStringList{"findc|a|0"} << "error";
    QTest::newRow("findc-past-ascii") << "a\u00e9b\u00e9" << QStringList{"findc|\u00e9|3"} << "4";
    QTest::newRow("findc-long-text") << QString(40, u'a') + u'<' << QStringList{"findc|<|2", "findc|a|39"} << "39";
    // findb|needle|p|limit: the first needle at or after p when it starts before limit.
    QTest::newRow("findb-before-limit") << "aXYbXY" << QStringList{"findb|XY|1|3"} << "2";
    QTest::newRow("findb-at-limit") << "aXYbXY" << QStringList{"findb|XY|1|2"} << "0";
    QTest::newRow("findb-after-limit") << "abcdXY" << QStringList{"findb|XY|1|4"} << "0";
    QTest::newRow("findb-limit-past-end") << "abcdXY" << QStringList{"findb|XY|1|99"} << "5";
    QTest::newRow("findb-resumes-after-clear") << "abcdXYXY" << QStringList{"findb|XY|1|3", "findb|XY|1|9"} << "5";
    QTest::newRow("findb-again-from-hit") << "aXYbXY" << QStringList{"findb|XY|1|9", "findb|XY|2|9"} << "2";
    QTest::newRow("findb-past-hit") << "aXYbXY" << QStringList{"findb|XY|1|9", "findb|XY|3|9"} << "5";
    QTest::newRow("findb-from-earlier") << "XYabXY" << QStringList{"findb|XY|3|9", "findb|XY|1|9"} << "1";
    QTest::newRow("findb-after-from") << "XYabXYc" << QStringList{"findb|XY|1|2", "from|3", "findb|XY|1|9"} << "3";
    QTest::newRow("findb-other-needle") << "aXYbZW" << QStringList{"findb|XY|1|9", "findb|ZW|1|9"} << "5";
    QTest::newRow("findb-start-zero") << "abc" << QStringList{"findb|a|0|3"} << "error";
    // occurs|needle|p: 1 when the needle is in R at or after p.
    QTest::newRow("occurs-at-end") << "abXY" << QStringList{"occurs|XY|1"} << "1";
    QTest::newRow("occurs-last-before-p") << "XYab" << QStringList{"occurs|XY|2"} << "0";
    QTest::newRow("occurs-after-from") << "XYabXY" << QStringList{"from|3", "occurs|XY|1"} << "1";
    QTest::newRow("occurs-none") << "abcd" << QStringList{"occurs|XY|1"} << "0";
    QTest::newRow("occurs-needle-longer") << "X" << QStringList{"occurs|XY|1"} << "0";
    QTest::newRow("occurs-start-zero") << "abc" << QStringList{"occurs|a|0"} << "error";
    QTest::newRow("take-inside") << "abcd" << QStringList{"take|2|2"} << "bc";
    QTest::newRow("take-past-end") << "abcd" << QStringList{"take|3|10"} << "cd";
    QTest::newRow("take-start-past-end") << "abcd" << QStringList{"take|9|2"} << "";
    QTest::newRow("take-zero-length") << "abcd" << QStringList{"take|2|0"} << "";
    QTest::newRow("take-start-zero") << "abcd" << QStringList{"take|0|2"} << "error";
    QTest::newRow("take-negative-length") << "abcd" << QStringList{"take|1|-1"} << "error";
    QTest::newRow("from-middle") << "abcd" << QStringList{"from|3", "rest"} << "cd";
    QTest::newRow("from-past-end") << "abcd" << QStringList{"from|9", "rest"} << "";
    QTest::newRow("from-zero") << "abcd" << QStringList{"from|0"} << "error";
    QTest::newRow("left-inside") << "abcd" << QStringList{"left|2"} << "ab";
    QTest::newRow("left-past-end") << "abcd" << QStringList{"left|9"} << "abcd";
    QTest::newRow("left-negative") << "abcd" << QStringList{"left|-1"} << "error";
    QTest::newRow("trim-blanks-only") << "  a\tb \n " << QStringList{"trim"} << "a\tb \n";
}

// The cutting operations and their error conditions.
void ScannerPartsTest::textOperations()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QString, result);

    TextCursor r(text);
    QString last;
    try {
        for (const QString &step : steps) {
            const QStringList p = step.split(u'|');
            if (p[0] == u"find")
                last = QString::number(r.find(p[1], p[2].toLongLong()));
            else if (p[0] == u"findb")
                last = QString::number(r.findBefore(p[1], p[2].toLongLong(), p[3].toLongLong()));
            else if (p[0] == u"occurs")
                last = QString::number(int(r.occurs(p[1], p[2].toLongLong())));
            else if (p[0] == u"findc")
                last = QString::number(r.find(p[1].front().unicode(), p[2].toLongLong()));
            else if (p[0] == u"take")
                last = r.take(p[1].toLongLong(), p[2].toLongLong()).toString();
            else if (p[0] == u"from")
                r.from(p[1].toLongLong());
            else if (p[0] == u"left")
                last = r.left(p[1].toLongLong()).toString();
            else if (p[0] == u"rest")
                last = r.rest().toString();
            else if (p[0] == u"trim")
                last = TextCursor::trim(text).toString();
        }
    } catch (const ScanError &) {
        last = QStringLiteral("error");
    }
    QCOMPARE(last, result);
}

void ScannerPartsTest::isoTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc"); // empty when the text is no time

    QTest::newRow("no-offset-is-utc") << "2017-12-03T23:13:10.49" << "2017-12-03T23:13:10.490Z";
    QTest::newRow("z") << "2017-12-03T23:13:10Z" << "2017-12-03T23:13:10.000Z";
    QTest::newRow("blank-for-t") << "2017-12-03 23:13:10" << "2017-12-03T23:13:10.000Z";
    QTest::newRow("offset-with-colon") << "2017-12-04T00:13:10+01:00" << "2017-12-03T23:13:10.000Z";
    QTest::newRow("offset-without-colon") << "2017-12-03T15:13:10.5-0800" << "2017-12-03T23:13:10.500Z";
    QTest::newRow("long-fraction") << "2017-12-03T23:13:10.123456" << "2017-12-03T23:13:10.123Z";
    QTest::newRow("leap-day") << "2016-02-29T00:00:00" << "2016-02-29T00:00:00.000Z";
    QTest::newRow("no-leap-day") << "2017-02-29T00:00:00" << "";
    QTest::newRow("month-13") << "2017-13-01T00:00:00" << "";
    QTest::newRow("no-seconds") << "2017-12-03T23:13" << "";
    QTest::newRow("trailing-text") << "2017-12-03T23:13:10 UTC" << "";
    QTest::newRow("empty-fraction") << "2017-12-03T23:13:10." << "";
    QTest::newRow("nines-and-fives") << "2017-12-03T09:59:59Z" << "2017-12-03T09:59:59.000Z";
    QTest::newRow("colon-for-hour-digit") << "2017-12-03T1::13:10Z" << "";
    QTest::newRow("question-mark-for-second-digit") << "2017-12-03T11:13:1?Z" << "";
    QTest::newRow("letter-for-minute-digit") << "2017-12-03T11:1a:10Z" << "";
    QTest::newRow("not-a-time") << "yesterday" << "";
}

void ScannerPartsTest::isoTimes()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);

    const std::optional<qint64> ms = FeedTime::parseIso(text);
    if (utc.isEmpty()) {
        QVERIFY(!ms);
        return;
    }
    QVERIFY(ms);
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc()), QDateTime::fromString(utc, Qt::ISODateWithMs));
}

void ScannerPartsTest::keptDates_data()
{
    // Texts read in order by one reader, which keeps the last date it read.
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("same-date") << QStringList{"2017-12-03T10:00:00Z", "2017-12-03T11:30:00.5Z", "2017-12-03 23:59:60"};
    QTest::newRow("next-date") << QStringList{"2017-12-03T23:59:59Z", "2017-12-04T00:00:00Z", "2017-12-03T12:00:00Z"};
    QTest::newRow("kept-date-bad-time")
        << QStringList{"2017-12-03T10:00:00Z", "2017-12-03T24:00:00Z", "2017-12-03T10:60:00", "2017-12-03X10:00:00"};
    QTest::newRow("bad-date-after-good")
        << QStringList{"2016-02-29T00:00:00", "2017-02-29T00:00:00", "2017-02-28T00:00:00", "2017-02-2x00:00:00"};
    QTest::newRow("bad-date-then-same-text-fixed")
        << QStringList{"2017-13-01T00:00:00", "2017-12-01T00:00:00", "2017-13-01T00:00:00"};
    QTest::newRow("short-after-kept") << QStringList{"2017-12-03T10:00:00Z", "2017-12-03T10:00", "2017-12-03"};
    QTest::newRow("offsets") << QStringList{"2017-12-04T00:13:10+01:00", "2017-12-04T00:13:10-0130",
                                            "2017-12-04T00:13:10+01", "2017-12-04T00:13:10+01:0"};
}

// What the reader gives is what the text alone gives, whatever it read before.
void ScannerPartsTest::keptDates()
{
    QFETCH(QStringList, texts);

    FeedTime reader(QTimeZone::utc());
    for (const QString &text : texts)
        QCOMPARE(reader.readIso(text), FeedTime::parseIso(text));
}

void ScannerPartsTest::localTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    // UTC instants converted in order by one converter, and the local "date time" of each.
    QTest::addColumn<QStringList>("instants");
    QTest::addColumn<QStringList>("local");

    QTest::newRow("berlin-spring-forward")
        << QByteArray("Europe/Berlin") << QStringList{"2017-03-26T00:59:59Z", "2017-03-26T01:00:00Z"}
        << QStringList{"2017/03/26 01:59:59", "2017/03/26 03:00:00"};
    QTest::newRow("los-angeles-fall-back")
        << QByteArray("America/Los_Angeles") << QStringList{"2017-11-05T08:59:59Z", "2017-11-05T09:00:00Z"}
        << QStringList{"2017/11/05 01:59:59", "2017/11/05 01:00:00"};
    // Lord Howe moves by half an hour in the middle of a UTC hour.
    QTest::newRow("lord-howe-mid-hour")
        << QByteArray("Australia/Lord_Howe")
        << QStringList{"2017-09-30T15:10:00Z", "2017-09-30T15:29:59Z", "2017-09-30T15:30:00Z", "2017-09-30T15:50:00Z"}
        << QStringList{"2017/10/01 01:40:00", "2017/10/01 01:59:59", "2017/10/01 02:30:00", "2017/10/01 02:50:00"};
    // Back and forth across a change, as an unsorted feed has it: each side's offset holds for its own span.
    QTest::newRow("berlin-fall-back-unsorted")
        << QByteArray("Europe/Berlin")
        << QStringList{"2017-10-29T00:30:00Z", "2017-10-29T01:30:00Z", "2017-10-29T00:59:59Z", "2017-10-29T01:00:00Z",
                       "2017-07-01T12:00:00Z", "2018-01-01T12:00:00Z"}
        << QStringList{"2017/10/29 02:30:00", "2017/10/29 02:30:00", "2017/10/29 02:59:59", "2017/10/29 02:00:00",
                       "2017/07/01 14:00:00", "2018/01/01 13:00:00"};
    QTest::newRow("last-instant-east-of-utc")
        << QByteArray("Pacific/Kiritimati") << QStringList{"9999-12-31T23:59:59Z"} << QStringList{"10000/01/01 13:59:59"};
    QTest::newRow("date-line-and-before-1970")
        << QByteArray("UTC") << QStringList{"1969-12-31T23:59:59.999Z", "2000-02-29T12:00:00Z"}
        << QStringList{"1969/12/31 23:59:59", "2000/02/29 12:00:00"};
}

// Feed times are shown in local time, across daylight-saving changes too.
void ScannerPartsTest::localTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, instants);
    QFETCH(QStringList, local);

    const QTimeZone tz(zone);
    QVERIFY2(tz.isValid(), zone.constData());
    // The same through the texts and through the converter's own buffers.
    FeedTime clock(tz);
    FeedTime viewClock(tz);
    QStringList got;
    QStringList gotViews;
    for (const QString &instant : instants) {
        QString date, time;
        QVERIFY(clock.localText(*FeedTime::parseIso(instant), date, time));
        got << date + u' ' + time;
        QStringView dateView, timeView;
        QVERIFY(viewClock.localText(*FeedTime::parseIso(instant), dateView, timeView));
        gotViews << dateView.toString() + u' ' + timeView.toString();
    }
    QCOMPARE(got, local);
    QCOMPARE(gotViews, local);
}

void ScannerPartsTest::numberTexts_data()
{
    QTest::addColumn<QString>("field");
    // The record's texts as decimal and as magnitude; "none" when the field is no number.
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("magnitude");

    QTest::newRow("integer") << "3" << "3" << "3.0";
    // A text that is the start of the field is a view of it (the table then keeps no copy).
    QTest::newRow("zero-alone") << "0" << "0" << "0.0";
    QTest::newRow("zeros-alone") << "000" << "0" << "0.0";
    QTest::newRow("plus-zero") << "+0" << "0" << "0.0";
    QTest::newRow("zero-point-five") << "0.5" << "0.5" << "0.5";
    QTest::newRow("zeros-point-five") << "00.5" << "0.5" << "0.5";
    QTest::newRow("negative-zero-point-five") << "-0.5" << "-0.5" << "-0.5";
    QTest::newRow("negative-zeros-before") << "-007.20" << "-7.2" << "-7.2";
    QTest::newRow("zeros-after-point") << "10.100" << "10.1" << "10.1";
    QTest::newRow("zero-point-zero") << "0.0" << "0" << "0.0";
    QTest::newRow("zeros-point-zero") << "00.0" << "0" << "0.0";
    QTest::newRow("magnitude-zero-after") << "4.20" << "4.2" << "4.2";
    QTest::newRow("magnitude-rounded") << "4.25" << "4.25" << "4.3";
    QTest::newRow("sixteen-characters") << "-12345678901.234" << "-12345678901.234" << "-12345678901.2";
    QTest::newRow("seventeen-characters") << "-1234567890123.45" << "-1234567890123.45" << "-1234567890123.5";
    QTest::newRow("twelve-digits-tenths") << "12345678901.2" << "12345678901.2" << "12345678901.2";
    QTest::newRow("thirteen-digits-tenths") << "123456789012.3" << "123456789012.3" << "123456789012.3";
    QTest::newRow("fifteen-digits-leading-zeros") << "00000000000001.5" << "1.5" << "1.5";
    QTest::newRow("plain-fraction") << "-110.123" << "-110.123" << "-110.1";
    QTest::newRow("plus-sign") << "+5.5" << "5.5" << "5.5";
    QTest::newRow("plus-then-minus") << "+-5" << "none" << "none";
    QTest::newRow("two-signs") << "--5" << "none" << "none";
    QTest::newRow("negative-zero") << "-0.0" << "0" << "0.0";
    QTest::newRow("negative-rounds-to-zero") << "-0.04" << "-0.04" << "0.0";
    QTest::newRow("negative-half") << "-0.05" << "-0.05" << "-0.1";
    QTest::newRow("half-above-binary") << "0.85" << "0.85" << "0.9";
    QTest::newRow("half-below-binary") << "2.675" << "2.675" << "2.7";
    QTest::newRow("half-exact") << "2.25" << "2.25" << "2.3";
    QTest::newRow("two-decimals-up") << "4.96" << "4.96" << "5.0";
    QTest::newRow("zeros-at-both-ends") << "007.50" << "7.5" << "7.5";
    QTest::newRow("zero-fraction") << "5.000" << "5" << "5.0";
    QTest::newRow("zero-with-fraction") << "0.000" << "0" << "0.0";
    QTest::newRow("small") << "0.000000000000001" << "0.000000000000001" << "0.0";
    QTest::newRow("fifteen-digits") << "123456789012345" << "123456789012345" << "123456789012345.0";
    QTest::newRow("fifteen-digits-tenths") << "99999999999999.9" << "99999999999999.9" << "99999999999999.9";
    QTest::newRow("sixteen-digits") << "1234567890123456" << "1234567890123456" << "1234567890123456.0";
    QTest::newRow("more-than-a-double-holds") << "0.1234567890123456789" << "0.12345678901234568" << "0.1";
    QTest::newRow("exponent") << "1e2" << "100" << "100.0";
    QTest::newRow("negative-exponent") << "-2.5E-1" << "-0.25" << "-0.3";
    QTest::newRow("huge") << "1e22" << "10000000000000000000000" << "10000000000000000000000.0";
    // In fixed notation every digit of the double counts; ten times it is past the largest double.
    const QString largest = QStringLiteral(
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154"
        "04589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551"
        "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368");
    QTest::newRow("largest-double") << "1.7976931348623157e308" << largest << "inf";
    QTest::newRow("past-the-largest") << "1e400" << "none" << "none";
    QTest::newRow("tiny") << "5e-324" << "0." + QString(323, u'0') + "5" << "0.0";
    QTest::newRow("point-at-end") << "5." << "5" << "5.0";
    QTest::newRow("point-at-start") << "-.5" << "-0.5" << "-0.5";
    QTest::newRow("point-alone") << "." << "none" << "none";
    QTest::newRow("two-points") << "1.2.3" << "none" << "none";
    QTest::newRow("blank-inside") << "1 2" << "none" << "none";
    QTest::newRow("nan") << "nan" << "none" << "none";
    QTest::newRow("inf") << "inf" << "none" << "none";
    QTest::newRow("other-digits") << QString::fromUtf8("\u0663") << "none" << "none";
    QTest::newRow("longer-than-a-number") << "0." + QString(70, u'0') + "1" << "none" << "none";
    QTest::newRow("empty") << "" << "none" << "none";
    QTest::newRow("integer-zeros-after") << "100" << "100" << "100.0";
    QTest::newRow("integer-zeros-before") << "007" << "7" << "7.0";
    QTest::newRow("negative-integer") << "-20" << "-20" << "-20.0";
    QTest::newRow("minus-alone") << "-" << "none" << "none";
    QTest::newRow("minus-zero-integer") << "-0" << "0" << "0.0";
    QTest::newRow("zero-point-at-end") << "10.0" << "10" << "10.0";
    QTest::newRow("negative-fifteen-digits") << "-123456789012345" << "-123456789012345" << "-123456789012345.0";
    QTest::newRow("fifteen-digits-with-point") << "12345678901234.5" << "12345678901234.5" << "12345678901234.5";
    QTest::newRow("latin1-superscript") << QString::fromUtf8("1\u00b9") << "none" << "none";
    QTest::newRow("past-latin1") << QString::fromUtf8("1.\u0130") << "none" << "none";
    QTest::newRow("high-surrogate") << QString(QChar(0xd800)) + "1" << "none" << "none";
}

// Fields read and written digit by digit give the same texts as reading the number and formatting it.
void ScannerPartsTest::numberTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, decimal);
    QFETCH(QString, magnitude);

    const std::optional<double> value = FeedValues::number(field);
    QCOMPARE(value ? FeedValues::decimal(*value) : QStringLiteral("none"), decimal);
    QCOMPARE(value ? FeedValues::magnitude(*value) : QStringLiteral("none"), magnitude);
    NumberText text;
    QCOMPARE(text.write(field, NumberText::Decimal) ? text.text().toString() : QStringLiteral("none"), decimal);
    QCOMPARE(text.write(field, NumberText::Magnitude) ? text.text().toString() : QStringLiteral("none"), magnitude);
    // In a page, with characters after the field that must not count; a text the same as the field's start
    // is a view of it.
    for (const QString &after : {QStringLiteral("0000000000000000"), QStringLiteral("|.5|-1|x"), QString()}) {
        const QString page = field + after;
        const QStringView inPage = QStringView(page).first(field.size());
        for (const auto &[form, expected] : {std::pair{NumberText::Decimal, decimal}, {NumberText::Magnitude, magnitude}}) {
            QCOMPARE(text.write(inPage, form) ? text.text().toString() : QStringLiteral("none"), expected);
            if (expected != QLatin1String("none"))
                QCOMPARE(text.text().utf16() == inPage.utf16(), inPage.startsWith(expected));
        }
    }
}

void ScannerPartsTest::fdsnRows_data()
{
    QTest::addColumn<QString>("page");
    // The rows' standard fields joined by "|", one string a row; or the error.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("error");

    const QString head = QStringLiteral("#EventID|Time|Latitude|Longitude|Depth/km|Magnitude|EventLocationName\n");
    const QString link = QStringLiteral("fdsnws/event/1/query?format=text&eventid=");
    QTest::newRow("plain") << head + "ab_1|2017-12-03T10:11:12Z|1.50|-2|3.0|4.0|PLACE\n"
                           << QStringList{"4.0|2017/12/03|10:11:12|1.5|-2|3|PLACE|" + link + "ab_1"} << "";
    QTest::newRow("no-line-feed-at-end") << head + "x|2017-12-03T10:11:12Z|1|2|3|4|P"
                                         << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "x"} << "";
    QTest::newRow("id-long") << head + "abcdefghijklmnopqrstuvwxyz-._~0123456789|2017-12-03T10:11:12Z|1|2|3|4|P\n"
                             << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link
                                            + "abcdefghijklmnopqrstuvwxyz-._~0123456789"}
                             << "";
    QTest::newRow("id-needs-encoding-after-eight")
        << head + "abcdefghij k|2017-12-03T10:11:12Z|1|2|3|4|P\n"
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "abcdefghij%20k"} << "";
    QTest::newRow("id-needs-encoding-past-ascii")
        << head + QString::fromUtf8("ab\u00e9|2017-12-03T10:11:12Z|1|2|3|4|P\n")
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "ab%C3%A9"} << "";
    QTest::newRow("id-with-bracket-and-at")
        << head + "a[b]@`{|2017-12-03T10:11:12Z|1|2|3|4|P\n"
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "a%5Bb%5D%40%60%7B"} << "";
    QTest::newRow("id-empty") << head + " |2017-12-03T10:11:12Z|1|2|3|4|P\n"
                              << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|"} << "";
    QTest::newRow("id-last-column-at-page-end")
        << "#Time|Latitude|Longitude|Depth/km|Magnitude|EventLocationName|EventID\n"
           "2017-12-03T10:11:12Z|1|2|3|4|P|abc\n2017-12-03T10:11:13Z|1|2|3|4|P|d e"
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "abc",
                       "4.0|2017/12/03|10:11:13|1|2|3|P|" + link + "d%20e"}
        << "";
    QTest::newRow("number-last-at-page-end")
        << "#EventID|Time|Latitude|Longitude|Depth/km|EventLocationName|Magnitude\nx|2017-12-03T10:11:12Z|1|2|3|P|04.50"
        << QStringList{"4.5|2017/12/03|10:11:12|1|2|3|P|" + link + "x"} << "";
    QString wide = QStringLiteral("#");
    for (int i = 0; i < 80; ++i)
        wide += QStringLiteral("C%1|").arg(i);
    QString wideRow;
    for (int i = 0; i < 80; ++i)
        wideRow += QStringLiteral("%1|").arg(i);
    QTest::newRow("columns-past-many-others")
        << wide + "EventID|Time|Latitude|Longitude|Depth/km|Magnitude|EventLocationName\n" + wideRow
               + "x|2017-12-03T10:11:12Z|1|2|3|4|P\n"
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "x"} << "";
    QTest::newRow("fields-in-one-look") << "#EventID|Time|Latitude|Longitude|Depth/km|Magnitude|EventLocationName\n"
                                           "|2017-12-03T10:11:12Z|||||\n"
                                        << QStringList{"|2017/12/03|10:11:12|||||"} << "";
    QTest::newRow("too-few-fields") << head + "x|2017-12-03T10:11:12Z|1|2|3|4\n" << QStringList{}
                                    << "line 2: 6 fields, 7 needed";
    QTest::newRow("too-few-fields-long-line")
        << head + "x|2017-12-03T10:11:12Z|1|2|3|" + QString(40, u'4') + "\n" << QStringList{}
        << "line 2: 6 fields, 7 needed";
    QTest::newRow("blank-lines-and-comments")
        << " \n" + head + "\t\n#comment|x\n  x|2017-12-03T10:11:12Z|1|2|3|4| P \n\r\n"
        << QStringList{"4.0|2017/12/03|10:11:12|1|2|3|P|" + link + "x"} << "";
    QTest::newRow("row-before-header") << "x|2017-12-03T10:11:12Z|1|2|3|4|P\n" + head << QStringList{}
                                       << "line 1: no header line";
}

// Rows of the event service's text format: fields found between bars, numbers, times and links written as
// the record has them.
void ScannerPartsTest::fdsnRows()
{
    QFETCH(QString, page);
    QFETCH(QStringList, rows);
    QFETCH(QString, error);

    // Through the page scanner, and straight from the scanner, whose table is not told of the page and so
    // copies every cell.
    const std::function<bool(ScanContext &)> ways[] = {
        [&](ScanContext &context) { return PageScanner::scan(Zones::FdsnText, page, context); },
        [&](ScanContext &context) { return FdsnTextScanner::scan(page, context); }};
    for (const auto &scan : ways) {
        EventTable table;
        ScanContext context;
        context.table = &table;
        context.timeZone = QTimeZone::utc();
        QCOMPARE(scan(context), error.isEmpty());
        QCOMPARE(context.error, error);
        QStringList got;
        for (int row = 0; row < table.rows(); ++row)
            got << table.rowCells(row).join(u'|');
        QCOMPARE(got, rows);
    }
}

void ScannerPartsTest::todaysZones_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("address");

    const QString usgs = QStringLiteral("https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/");
    QTest::newRow("last-of-2007") << 24 << "Puerto Rico" << int(Zones::MapCellList)
                                  << "http://redsismica.uprm.edu/recenteqs/eqs_all.htm";
    QTest::newRow("heading") << 25 << "* TODAY'S FEEDS (USGS, EMSC)" << int(Zones::QuakeList) << "";
    QTest::newRow("usgs-hour") << 26 << "World, past hour (USGS)" << int(Zones::UsgsGeoJson)
                               << usgs + "all_hour.geojson";
    QTest::newRow("usgs-day") << 27 << "World M2.5+, past day (USGS)" << int(Zones::UsgsGeoJson)
                              << usgs + "2.5_day.geojson";
    QTest::newRow("usgs-week") << 28 << "World M4.5+, past week (USGS)" << int(Zones::UsgsGeoJson)
                               << usgs + "4.5_week.geojson";
    QTest::newRow("usgs-month") << 29 << "Significant, past month (USGS)" << int(Zones::UsgsGeoJson)
                                << usgs + "significant_month.geojson";
    QTest::newRow("emsc-day") << 30 << "World, past day (EMSC)" << int(Zones::FdsnText)
                              << "https://www.seismicportal.eu/fdsnws/event/1/query?format=text&orderby=time"
                                 "&limit=500&starttime=2026-12-17T09:00:00";
}

// Today's feeds follow the 25 entries of the list, each with its scanner and its address.
void ScannerPartsTest::todaysZones()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(QString, address);

    QCOMPARE(Zones::count(), 39);
    QCOMPARE(Zones::texts().at(index), text);
    QCOMPARE(int(Zones::formatOf(text)), format);
    // Local time of the clock does not matter: the window is 24 hours before the instant, in UTC.
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 30, 5), QTimeZone(3600));
    QCOMPARE(Zones::pageAddress(index, ServerConfig(), now), address);
}

QTEST_GUILESS_MAIN(ScannerPartsTest)
#include "ScannerPartsTest.moc"
