#include "TestModule.h"

#include "core/alerts/AlarmSweep.h"
#include "platform/AudioTone.h"
#include "platform/ToneSamples.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

class ToneTest : public QObject
{
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
    void sweep_data();
    void sweep();
    void alarmDuringAlarm();
    void noDevice();
    void playsOnADevice();
};

void ToneTest::samples_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("crossings");
    QTest::newRow("lowest tone, default length") << 100 << 10 << 441 << 2;
    QTest::newRow("highest tone, default length") << 1000 << 10 << 441 << 20;
    QTest::newRow("one second of 440 Hz") << 440 << 1000 << 44100 << 880;
    QTest::newRow("one millisecond") << 1000 << 1 << 44 << 2;
    QTest::newRow("zero length") << 440 << 0 << 0 << 0;
    QTest::newRow("negative length") << 440 << -5 << 0 << 0;
    QTest::newRow("no frequency") << 0 << 10 << 0 << 0;
}

void ToneTest::samples()
{
    QFETCH(int, frequency);
    QFETCH(int, ms);
    QFETCH(int, count);
    QFETCH(int, crossings);
    const QVector<qint16> s = ToneSamples::generate(frequency, ms);
    QCOMPARE(s.size(), count);
    QCOMPARE(ToneSamples::bytes(frequency, ms).size(), 2 * count);
    int seen = 0;
    int sign = 0;
    int peak = 0;
    for (qint16 v : s) {
        peak = qMax(peak, qAbs(int(v)));
        const int now = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++seen;
        if (now != 0)
            sign = now;
    }
    // Half-waves cut by the ends may add or lose one crossing.
    QVERIFY2(qAbs(seen - crossings) <= 1, qPrintable(QStringLiteral("%1 crossings").arg(seen)));
    QVERIFY(peak <= 32767 / 2 + 1);
    if (count > 0) {
        // Faded in and out: no click at either end.
        QCOMPARE(int(s.first()), 0);
        QCOMPARE(int(s.last()), 0);
    }
}

void ToneTest::sweep_data()
{
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<QString>("toneMs");
    QTest::addColumn<int>("tones");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("totalMs");
    // The defaults last a little over six seconds.
    QTest::newRow("defaults") << "7" << "10" << 637 << 10 << 6370;
    QTest::newRow("repetition 0") << "0" << "10" << 0 << 10 << 0;
    QTest::newRow("alarm tone 0") << "1" << "0" << 91 << 0 << 0;
    QTest::newRow("rounded boxes") << "1.5" << "2.5" << 182 << 2 << 364;
    QTest::newRow("no number") << "x" << "10" << 0 << 10 << 0;
    QTest::newRow("negative tone length") << "1" << "-3" << 91 << 0 << 0;
}

void ToneTest::sweep()
{
    QFETCH(QString, repetition);
    QFETCH(QString, toneMs);
    QFETCH(int, tones);
    QFETCH(int, length);
    QFETCH(int, totalMs);
    TestModule tm;
    tm.m().settings().set(LiveSettings::AlarmPeriod, repetition);
    tm.m().settings().set(LiveSettings::AlarmTone, toneMs);
    AlarmSweep alarm(tm.m().settings(), tm.tone);
    QSignalSpy finished(&alarm, &AlarmSweep::alarmFinished);
    alarm.playAlarm();
    // The tones follow from the event loop: none before the call returns.
    QVERIFY(tm.tone.tones.isEmpty());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!alarm.isPlaying());
    QCOMPARE(tm.tone.tones.size(), tones);
    int total = 0;
    for (int i = 0; i < tm.tone.tones.size(); ++i) {
        QCOMPARE(tm.tone.tones[i].first, 100 + 10 * (i % 91));
        QCOMPARE(tm.tone.tones[i].second, length);
        total += tm.tone.tones[i].second;
    }
    QCOMPARE(total, totalMs);
}

void ToneTest::alarmDuringAlarm()
{
    // A second alarm started while one sweeps plays whole first; the first then goes on where it was.
    TestModule tm;
    tm.m().settings().set(LiveSettings::AlarmPeriod, QStringLiteral("1"));
    tm.m().settings().set(LiveSettings::AlarmTone, QStringLiteral("10"));
    AlarmSweep alarm(tm.m().settings(), tm.tone);
    QSignalSpy finished(&alarm, &AlarmSweep::alarmFinished);
    const int before = 5;
    tm.tone.whileSounding = [&] {
        if (tm.tone.tones.size() == before) {
            tm.m().settings().set(LiveSettings::AlarmTone, QStringLiteral("3"));
            alarm.playAlarm();
        }
    };
    alarm.playAlarm();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QList<QPair<int, int>> expected = tm.tone.tones.mid(0, before);
    for (int f = 100; f <= 1000; f += 10)
        expected << qMakePair(f, 3);
    for (int f = 100 + 10 * before; f <= 1000; f += 10)
        expected << qMakePair(f, 10);
    QCOMPARE(tm.tone.tones, expected);
}

// Waits for a tone's end as told by the tone itself.
static bool played(AudioTone &tone, int frequency, int ms)
{
    int calls = 0;
    tone.beep(frequency, ms, [&calls] { ++calls; });
    // Told from the event loop, never before the call returns.
    if (calls != 0)
        return false;
    return QTest::qWaitFor([&calls] { return calls > 0; }, 10000) && calls == 1;
}

void ToneTest::noDevice()
{
    // Without a device every tone is silent and nothing fails; the same object keeps working.
    AudioTone silent{QAudioDevice()};
    QVERIFY(played(silent, 440, 50));
    QVERIFY(!silent.lastToneAudible());
    QVERIFY(played(silent, 1000, 10));
    QVERIFY(!silent.lastToneAudible());

    // The desktop's default output, whatever this machine has (often nothing): the tone ends.
    AudioTone desktop;
    QVERIFY(played(desktop, 440, 10));
    QVERIFY(played(desktop, 440, 0));
    QVERIFY(!desktop.lastToneAudible());
}

void ToneTest::playsOnADevice()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("no sound device on this machine");
    AudioTone tone;
    QVERIFY(played(tone, 440, 50));
    QVERIFY(tone.lastToneAudible());
    // Tones follow each other on the open device.
    QVERIFY(played(tone, 450, 10));
    QVERIFY(tone.lastToneAudible());
}

QTEST_MAIN(ToneTest)
#include "tst_tone.moc"
