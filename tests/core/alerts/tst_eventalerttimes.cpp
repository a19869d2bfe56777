// The alert says when the event happened: the row's time read in the zone its page wrote it in, shown in the
// local zone (or UTC when asked), or as written when the page names no zone.
#include "FakeClock.h"
#include "MemorySettingsBackend.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/feeds/EventTable.h"
#include "core/alerts/AlertSettings.h"
#include "core/settings/SettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class EventAlertTimesTest : public QObject
{
    Q_OBJECT
private slots:
    void alertTimes_data();
    void alertTimes();
};

void EventAlertTimesTest::alertTimes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("localZone");
    QTest::addColumn<bool>("inUtc");
    QTest::addColumn<QString>("cellTime");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateTime");
    // The event services' rows are written in the local zone (20:03:40 UTC is 21:03:40 in Berlin in winter).
    QTest::newRow("event service, Berlin") << int(Zones::UsgsGeoJson) << QByteArray("Europe/Berlin") << false
                                           << "21:03:40" << "21:03:40 CET" << "2026-12-18 21:03:40 CET";
    QTest::newRow("event service, Tokyo") << int(Zones::FdsnText) << QByteArray("Asia/Tokyo") << false
                                          << "05:03:40" << "05:03:40 JST" << "2026-12-18 05:03:40 JST";
    QTest::newRow("event service, Berlin, times in UTC") << int(Zones::UsgsGeoJson) << QByteArray("Europe/Berlin")
                                                         << true << "21:03:40" << "20:03:40 UTC"
                                                         << "2026-12-18 20:03:40 UTC";
    QTest::newRow("event service, UTC") << int(Zones::FdsnText) << QByteArray("UTC") << false << "20:03:40"
                                        << "20:03:40 UTC" << "2026-12-18 20:03:40 UTC";
    // A 2007 page writes its network's wall clock and names no zone: the time as written, no zone claimed.
    QTest::newRow("2007 page") << int(Zones::QuakeList) << QByteArray("Europe/Berlin") << false << "14:24:05"
                               << "14:24:05" << "2026-12-18 14:24:05";
    QTest::newRow("2007 page, times in UTC") << int(Zones::QuakeList) << QByteArray("Asia/Tokyo") << true
                                             << "14:24:05" << "14:24:05" << "2026-12-18 14:24:05";
}

void EventAlertTimesTest::alertTimes()
{
    QFETCH(int, format);
    QFETCH(QByteArray, localZone);
    QFETCH(bool, inUtc);
    QFETCH(QString, cellTime);
    QFETCH(QString, time);
    QFETCH(QString, dateTime);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MemorySettingsBackend backend;
    SettingsStore store(backend);
    AlertSettings settings(store);
    settings.setTicked(AlertSettings::TimesInUtc, inUtc);
    FakeClock clock(QDateTime(QDate(2026, 12, 18), QTime(22, 0), QTimeZone::utc()));
    AlertedEvents alerted(AlertedEvents::pathIn(dir.path()), clock);
    const QDateTime watchStart(QDate(2026, 12, 1), QTime(0, 0), QTimeZone::utc());
    EventAlerts alerts(settings, alerted, [] { return 4.0f; }, [&] { return watchStart; }, QTimeZone(localZone));
    QSignalSpy raised(&alerts, &EventAlerts::alertRaised);

    EventTable table;
    table.setEventColumns(EventTable::ListLayout);
    table.addRow({QStringLiteral("6.3"), QStringLiteral("2026/12/18"), cellTime, QStringLiteral("35.0"),
                  QStringLiteral("139.0"), QStringLiteral("10.0"), QStringLiteral("120 km SW of Honshu"),
                  QStringLiteral("https://example.test/event/1")});
    alerts.checkRefresh(table, QStringLiteral("a zone"), QStringLiteral("https://example.test/"),
                        Zones::Format(format));
    QCOMPARE(raised.size(), 1);
    const RaisedAlert alert = raised.first().first().value<RaisedAlert>();
    QCOMPARE(alert.timeText, time);
    QCOMPARE(alert.dateTimeText, dateTime);
}

QTEST_GUILESS_MAIN(EventAlertTimesTest)
#include "tst_eventalerttimes.moc"
