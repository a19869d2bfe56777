#include "core/push/ReconnectBackoff.h"

#include <QtTest>

class ReconnectBackoffTest : public QObject
{
    Q_OBJECT
private slots:
    void delays_data();
    void delays();
    void sequence();
    void resetStartsAgain();
};

void ReconnectBackoffTest::delays_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("ms");
    QTest::newRow("first, any draw: 1 s") << 0 << 0.0 << 1000;
    QTest::newRow("first, top draw: 1 s") << 0 << 0.999 << 1000;
    QTest::newRow("second, low draw") << 1 << 0.0 << 1000;
    QTest::newRow("second, middle draw") << 1 << 0.5 << 1500;
    QTest::newRow("fifth, low draw") << 4 << 0.0 << 8000;
    QTest::newRow("fifth, top draw") << 4 << 1.0 << 16000;
    QTest::newRow("ninth reaches the cap, low draw") << 9 << 0.0 << 150000;
    QTest::newRow("ninth, top draw: 5 min") << 9 << 1.0 << 300000;
    QTest::newRow("far past the cap") << 1000 << 1.0 << 300000;
    QTest::newRow("bad draw counts as the top") << 3 << std::nan("") << 8000;
}

void ReconnectBackoffTest::delays()
{
    QFETCH(int, attempt);
    QFETCH(double, random);
    QFETCH(int, ms);
    QCOMPARE(ReconnectBackoff::delayMs(attempt, random), ms);
}

void ReconnectBackoffTest::sequence()
{
    // Draws as a test wants them: low, high, low, high, ...
    int calls = 0;
    ReconnectBackoff backoff(1000, 300000, [&calls] { return (calls++ % 2) ? 1.0 : 0.0; });
    QList<int> waits;
    for (int i = 0; i < 12; ++i)
        waits << backoff.next();
    const QList<int> expected{1000, 2000, 2000, 8000, 8000, 32000, 32000, 128000, 128000, 300000, 150000, 300000};
    QCOMPARE(waits, expected);
    QCOMPARE(calls, 12);
}

void ReconnectBackoffTest::resetStartsAgain()
{
    ReconnectBackoff backoff(1000, 300000, [] { return 1.0; });
    for (int i = 0; i < 5; ++i)
        backoff.next();
    QCOMPARE(backoff.next(), 32000);
    backoff.reset();
    QCOMPARE(backoff.attempts(), 0);
    QCOMPARE(backoff.next(), 1000);
}

QTEST_GUILESS_MAIN(ReconnectBackoffTest)
#include "tst_reconnectbackoff.moc"
