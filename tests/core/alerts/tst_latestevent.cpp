#include "TestModule.h"

#include "core/alerts/LatestEvent.h"
#include "core/status/LatestEventLine.h"
#include "core/alerts/QuakeAlert.h"
#include "core/feeds/EventFields.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

EventFields record(const QStringList &fields, int lastIndex = 20)
{
    EventFields f(lastIndex);
    for (int i = 0; i < fields.size(); ++i)
        f.set(i + 1, fields[i]);
    return f;
}

// A module at 2007/07/18 14:23:05 watching from one second earlier, threshold 3.5.
struct Fixture
{
    explicit Fixture(const QLocale &locale = QLocale::c())
        : alert(tm.m().clock(), tm.m().startup()), sink(tm.m().latestEvent(), tm.m().store(), &alert, locale)
    {
        alert.setThreshold(3.5f);
        alert.resetReferenceTime();
    }
    TestModule tm;
    QuakeAlert alert;
    LatestEvent sink;
};

} // namespace

class LatestEventTest : public QObject
{
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void alertRules_data();
    void alertRules();
    void records_data();
    void records();
    void referenceTime();
    void strongest_data();
    void strongest();
};

void LatestEventTest::line_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("yyyy/mm/dd") << "2007/07/18" << "10:22:05, Wed 18" << "Jul Wed 18, 2007";
    QTest::newRow("mm/dd/yyyy") << "07/18/2007" << "10:22:05, Wed 18" << "Jul Wed 18, 2007";
    QTest::newRow("yyyy-mm-dd") << "2007-07-18" << "10:22:05, Wed 18" << "Jul Wed 18, 2007";
    QTest::newRow("date with time of day") << "2007/07/18 10:22:05" << "10:22:05, Wed 18" << "Jul Wed 18, 2007";
    QTest::newRow("one-digit month and day") << "2007/7/8" << "10:22:05, Sun 08" << "Jul Sun 08, 2007";
    QTest::newRow("no date stays as it stands") << "yesterday" << "10:22:05, yesterday" << "yesterday";
    QTest::newRow("impossible day stays as it stands") << "2007/02/30" << "10:22:05, 2007/02/30" << "2007/02/30";
    QTest::newRow("mixed separators are no date") << "2007/07-18" << "10:22:05, 2007/07-18" << "2007/07-18";
    QTest::newRow("empty date") << "" << "10:22:05, " << "";
}

void LatestEventTest::line()
{
    QFETCH(QString, date);
    QFETCH(QString, timeText);
    QFETCH(QString, toolTip);
    Fixture f;
    QSignalSpy alerts(&f.alert, &QuakeAlert::alertRaised);
    f.sink.showLatestEvent(record({"2.5", date, "10:22:05", "", "", "", "Ridgecrest"}));
    const LatestEventLine &line = f.tm.m().latestEvent();
    QCOMPARE(line.magnitude(), QStringLiteral("2.5"));
    QCOMPARE(line.place(), QStringLiteral("Ridgecrest"));
    QCOMPARE(line.timeText(), timeText);
    QCOMPARE(line.toolTip(), toolTip);
    QCOMPARE(line.data(line.index(0, 2)).toString(), timeText);
    QCOMPARE(line.data(line.index(0, 0), Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(alerts.size(), 0);
}

void LatestEventTest::alertRules_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("raised");
    // The reference is 14:23:04, one second before the program's start.
    const struct { const char *name; const char *text; bool high; } magnitudes[] = {
        {"below", "3.4", false}, {"equal", "3.5", true}, {"above", "3.6 ML", true}};
    const struct { const char *name; const char *text; bool late; } times[] = {
        {"before start", "14:00:00", false},
        {"equal to reference", "14:23:04", false},
        {"reference +1 s", "14:23:05", false},
        {"reference +2 s", "14:23:06", true}};
    for (const auto &mag : magnitudes)
        for (const auto &t : times)
            QTest::addRow("%s, %s", mag.name, t.name) << mag.text << t.text << (mag.high && t.late);
}

void LatestEventTest::alertRules()
{
    QFETCH(QString, magnitude);
    QFETCH(QString, time);
    QFETCH(bool, raised);
    Fixture f;
    QSignalSpy alerts(&f.alert, &QuakeAlert::alertRaised);
    f.sink.showLatestEvent(record({magnitude, "2007/07/18", time, "35.7", "-117.5", "8.0", "Ridgecrest"}));
    QCOMPARE(alerts.size(), raised ? 1 : 0);
    if (raised)
        QCOMPARE(alerts[0][0].toString(), magnitude);
    // Nothing moves the reference: the same event alerts again at the next refresh.
    f.sink.showLatestEvent(record({magnitude, "2007/07/18", time, "35.7", "-117.5", "8.0", "Ridgecrest"}));
    QCOMPARE(alerts.size(), raised ? 2 : 0);
}

void LatestEventTest::records_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QString>("lastBig");
    QTest::newRow("standard record") << QStringList{"4.0", "2007/07/18", "14:24:05", "34.1", "", "", "LA"} << 20
                                     << true << "4.0";
    QTest::newRow("latitude empty") << QStringList{"4.0", "2007/07/18", "14:24:05", "", "", "", "LA"} << 20 << false
                                    << "4.0";
    QTest::newRow("time not a time") << QStringList{"4.0", "2007/07/18", "soon", "34.1", "", "", "LA"} << 20
                                     << false << "4.0";
    QTest::newRow("empty time") << QStringList{"4.0", "2007/07/18", "", "34.1", "", "", "LA"} << 20 << false
                                << "4.0";
    QTest::newRow("date in US order") << QStringList{"4.0", "07/18/2007", "2:24:05 PM", "34.1", "", "", "LA"} << 20
                                      << true << "4.0";
    // The region table's own layout: time and date, magnitude, region, link; nothing past field 4.
    QTest::newRow("region-table layout")
        << QStringList{"2007/07/18 14:25:07", "4.5", "Anchorage", "http://127.0.0.1/ev.html"} << 4 << false << "";
    QTest::newRow("region-table layout, time first")
        << QStringList{"14:25:07 2007/07/18", "4.5", "Anchorage", "http://127.0.0.1/ev.html"} << 4 << false << "";
}

void LatestEventTest::records()
{
    QFETCH(QStringList, fields);
    QFETCH(int, lastIndex);
    QFETCH(bool, raised);
    QFETCH(QString, lastBig);
    Fixture f;
    QSignalSpy alerts(&f.alert, &QuakeAlert::alertRaised);
    const EventFields r = record(fields, lastIndex);
    f.sink.showLatestEvent(r);
    f.sink.updateStrongestEvent(r);
    QCOMPARE(f.tm.m().latestEvent().magnitude(), fields[0]);
    QCOMPARE(alerts.size(), raised ? 1 : 0);
    QCOMPARE(f.tm.m().store().readSetting(QStringLiteral("LastBig")), lastBig);
}

void LatestEventTest::referenceTime()
{
    Fixture f;
    QSignalSpy alerts(&f.alert, &QuakeAlert::alertRaised);
    // The main window's load sets it to one second before that moment.
    f.alert.setReferenceTime(QDateTime());
    f.tm.m().loadSettings();
    QCOMPARE(f.alert.referenceTime(), QDateTime(QDate(2007, 7, 18), QTime(14, 23, 4)));
    // Held to the second: the fraction of the clock reading is dropped.
    f.tm.clock.time = QDateTime(QDate(2007, 7, 18), QTime(14, 23, 5, 900));
    f.alert.setReferenceTime(QDateTime());
    f.sink.showLatestEvent(record({"5.0", "2007/07/18", "14:23:06.999", "1", "", "", "x"}));
    QCOMPARE(f.alert.referenceTime(), QDateTime(QDate(2007, 7, 18), QTime(14, 23, 4)));
    QCOMPARE(alerts.size(), 1);
}

void LatestEventTest::strongest_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<QStringList>>("events");
    QTest::addColumn<QStringList>("record");
    const QStringList none{"", "", "", ""};
    QTest::newRow("first event of a clean start")
        << "" << QList<QStringList>{{"2.0", "2007/07/18", "10:00:00", "", "", "", "A"}}
        << QStringList{"2.0", "A", "10:00:00", "2007/07/18"};
    QTest::newRow("tie keeps the first seen")
        << "" << QList<QStringList>{{"4.5 ML", "d1", "t1", "", "", "", "A"}, {"4.5", "d2", "t2", "", "", "", "B"}}
        << QStringList{"4.5 ML", "A", "t1", "d1"};
    QTest::newRow("greater replaces")
        << "" << QList<QStringList>{{"3.0", "d1", "t1", "", "", "", "A"}, {"4.1", "d2", "t2", "", "", "", "B"}}
        << QStringList{"4.1", "B", "t2", "d2"};
    QTest::newRow("no leading number never replaces")
        << "" << QList<QStringList>{{"M5", "d1", "t1", "", "", "", "A"}} << none;
    QTest::newRow("stored record is not lowered")
        << "6.0" << QList<QStringList>{{"5.0", "d1", "t1", "", "", "", "A"}}
        << QStringList{"6.0", "", "", ""};
    QTest::newRow("stored with a leading blank")
        << " 3" << QList<QStringList>{{"3.1", "d1", "t1", "", "", "", "A"}}
        << QStringList{"3.1", "A", "t1", "d1"};
}

void LatestEventTest::strongest()
{
    QFETCH(QString, stored);
    QFETCH(QList<QStringList>, events);
    QFETCH(QStringList, record);
    Fixture f;
    if (!stored.isEmpty())
        f.tm.m().store().storeSetting(QStringLiteral("LastBig"), stored);
    for (const QStringList &e : events)
        f.sink.updateStrongestEvent(::record(e));
    SettingsStore &s = f.tm.m().store();
    QCOMPARE((QStringList{s.readSetting(QStringLiteral("LastBig")), s.readSetting(QStringLiteral("BigPlace")),
                          s.readSetting(QStringLiteral("BigTime")), s.readSetting(QStringLiteral("BigDate"))}),
             record);
}

QTEST_GUILESS_MAIN(LatestEventTest)
#include "tst_latestevent.moc"
