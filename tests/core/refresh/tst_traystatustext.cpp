#include "core/refresh/TrayStatusText.h"

#include <QtTest>

// The tray tooltip over the states a user meets: fresh data, old data, a failed refresh, nothing yet.
class TrayStatusTextTest : public QObject
{
    Q_OBJECT
private slots:
    void tooltip_data();
    void tooltip();
};

namespace {
const QDateTime kNow(QDate(2026, 12, 19), QTime(21, 30, 0), QTimeZone::utc());
const QString kEvent = QStringLiteral("M 6.3 \u2014 120 km SW of Honshu");
}

void TrayStatusTextTest::tooltip_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QDateTime>("lastGood");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("expected");
    QTest::newRow("refreshed seconds ago") << kEvent << kNow.addSecs(-59) << ""
                                           << "Tremorlight\n" + kEvent + "\nUpdated just now";
    QTest::newRow("refreshed one minute ago") << kEvent << kNow.addSecs(-60) << ""
                                              << "Tremorlight\n" + kEvent + "\nUpdated 1 min ago";
    QTest::newRow("refreshed 59 minutes ago") << kEvent << kNow.addSecs(-59 * 60 - 59) << ""
                                              << "Tremorlight\n" + kEvent + "\nUpdated 59 min ago";
    QTest::newRow("refreshed two hours ago") << kEvent << kNow.addSecs(-2 * 3600) << ""
                                             << "Tremorlight\n" + kEvent + "\nUpdated 2 h ago";
    QTest::newRow("refreshed 2 h 5 min ago") << kEvent << kNow.addSecs(-2 * 3600 - 5 * 60) << ""
                                             << "Tremorlight\n" + kEvent + "\nUpdated 2 h 5 min ago";
    QTest::newRow("refreshed more than a day ago")
        << kEvent << kNow.addDays(-2) << "" << "Tremorlight\n" + kEvent + "\nUpdated on 2026-12-17 21:30";
    QTest::newRow("clock set back after the refresh")
        << kEvent << kNow.addSecs(600) << "" << "Tremorlight\n" + kEvent + "\nUpdated just now";
    QTest::newRow("last refresh failed after a good one")
        << kEvent << kNow.addSecs(-12 * 60) << "Connection refused"
        << "Tremorlight\n" + kEvent + "\nLast refresh failed: Connection refused\nLast good refresh 12 min ago";
    QTest::newRow("failed before any good refresh")
        << "" << QDateTime() << "Host not found"
        << "Tremorlight\nNo events yet\nLast refresh failed: Host not found\nNo good refresh yet";
    QTest::newRow("nothing yet") << "" << QDateTime() << "" << "Tremorlight\nNo events yet\nNot updated yet";
    QTest::newRow("page text folded to one line")
        << "M 4.1 \u2014 NEAR COAST\n OF PERU" << kNow.addSecs(-300) << "  Server\nanswered 503 "
        << "Tremorlight\nM 4.1 \u2014 NEAR COAST OF PERU\nLast refresh failed: Server answered 503\n"
           "Last good refresh 5 min ago";
}

void TrayStatusTextTest::tooltip()
{
    QFETCH(QString, event);
    QFETCH(QDateTime, lastGood);
    QFETCH(QString, failure);
    QFETCH(QString, expected);
    QCOMPARE(TrayStatusText::tooltip(event, lastGood, failure, kNow), expected);
}

QTEST_GUILESS_MAIN(TrayStatusTextTest)
#include "tst_traystatustext.moc"
