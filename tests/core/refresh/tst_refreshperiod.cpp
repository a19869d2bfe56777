#include "core/refresh/RefreshPeriod.h"

#include <QtTest>

class RefreshPeriodTest : public QObject
{
    Q_OBJECT
private slots:
    void period_data();
    void period();
    void otherTicks_data();
    void otherTicks();
};

void RefreshPeriodTest::period_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<QString>("text");
    // 700 ticks of 0.7 s.
    QTest::newRow("default 700") << "700" << qint64(700) << "every 8 min 10 s";
    QTest::newRow("stored with its blank") << " 700" << qint64(700) << "every 8 min 10 s";
    // 60 ticks, not 60 seconds: 42 s.
    QTest::newRow("60") << "60" << qint64(60) << "every 42 s";
    QTest::newRow("600: whole minutes") << "600" << qint64(600) << "every 7 min";
    QTest::newRow("86: up to 90") << "86" << qint64(90) << "every 1 min 3 s";
    QTest::newRow("65: up to 70") << "65" << qint64(70) << "every 49 s";
    // The cycle compares the number itself with the tick count: 60.4 waits for 70.
    QTest::newRow("60.4: up to 70") << "60.4" << qint64(70) << "every 49 s";
    QTest::newRow("5: at least 10 ticks") << "5" << qint64(10) << "every 7 s";
    QTest::newRow("0") << "0" << qint64(10) << "every 7 s";
    QTest::newRow("empty") << "" << qint64(10) << "every 7 s";
    QTest::newRow("no number") << "fast" << qint64(10) << "every 7 s";
    QTest::newRow("negative") << "-50" << qint64(10) << "every 7 s";
    QTest::newRow("number then text") << "120 Sec." << qint64(120) << "every 1 min 24 s";
    // Kept to the setting's top, 65535: 65540 ticks.
    QTest::newRow("past the top") << "100000" << qint64(65540) << "every 12 h 44 min 38 s";
    QTest::newRow("an hour and seconds, no minutes") << "5150" << qint64(5150) << "every 1 h 5 s";
}

void RefreshPeriodTest::period()
{
    QFETCH(QString, box);
    QFETCH(qint64, ticks);
    QFETCH(QString, text);
    QCOMPARE(RefreshPeriod::ticks(box), ticks);
    QCOMPARE(RefreshPeriod::milliseconds(box), ticks * RefreshPeriod::kTickMs);
    QCOMPARE(RefreshPeriod::text(box), text);
}

void RefreshPeriodTest::otherTicks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("one-second ticks") << "700" << 1000 << "every 11 min 40 s";
    QTest::newRow("tenths of a second") << "10" << 42 << "every 0.4 s";
    QTest::newRow("tenths under a minute") << "10" << 423 << "every 4.2 s";
    QTest::newRow("rounds up to a whole minute") << "10" << 5999 << "every 1 min";
    QTest::newRow("1 ms ticks") << "0" << 1 << "every 10 ms";
}

void RefreshPeriodTest::otherTicks()
{
    QFETCH(QString, box);
    QFETCH(int, tickMs);
    QFETCH(QString, text);
    QCOMPARE(RefreshPeriod::text(box, tickMs), text);
}

QTEST_GUILESS_MAIN(RefreshPeriodTest)
#include "tst_refreshperiod.moc"
