#include "core/push/EventMatch.h"

#include <QtTest>

using Event = EventMatch::Event;
using Verdict = EventMatch::Verdict;

Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Verdict)

namespace {

const QDateTime kT0(QDate(2025, 3, 5), QTime(9, 45, 7), Qt::UTC);
// One degree of latitude is about 111 km; 30 km north is 0.2697 degrees, from 40.115.
const GeoPoint kHere{40.115, 28.5381};

Event pushed()
{
    return Event{QStringLiteral("emsc"), QStringLiteral("20250305_0000090"), kT0, kHere, 4.8f};
}

// The same earthquake as another provider lists it, with its own id.
Event polled(qint64 ms, double northDegrees, std::optional<float> magnitude)
{
    return Event{QStringLiteral("usgs"), QStringLiteral("us7000p1ab"), kT0.addMSecs(ms),
                 GeoPoint{kHere.latitude + northDegrees, kHere.longitude}, magnitude};
}

} // namespace

class EventMatchTest : public QObject
{
    Q_OBJECT
private slots:
    void compare_data();
    void compare();
    void symmetric();
};

void EventMatchTest::compare_data()
{
    QTest::addColumn<Event>("other");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("same provider, same id, far apart")
        << Event{QStringLiteral("emsc"), QStringLiteral("20250305_0000090"), kT0.addSecs(600), GeoPoint{0, 0}, 2.f}
        << Verdict::SameId;
    QTest::newRow("same provider, other id, same origin")
        << Event{QStringLiteral("emsc"), QStringLiteral("20250305_0000091"), kT0, kHere, 4.8f} << Verdict::OtherId;
    QTest::newRow("same provider, no id: by origin")
        << Event{QStringLiteral("emsc"), QString(), kT0, kHere, 4.8f} << Verdict::SameOrigin;
    QTest::newRow("other provider, identical origin") << polled(0, 0, 4.8f) << Verdict::SameOrigin;
    QTest::newRow("5 s later") << polled(5000, 0, 4.8f) << Verdict::SameOrigin;
    QTest::newRow("5.001 s later") << polled(5001, 0, 4.8f) << Verdict::TooFarInTime;
    QTest::newRow("5 s earlier") << polled(-5000, 0, 4.8f) << Verdict::SameOrigin;
    QTest::newRow("5.001 s earlier") << polled(-5001, 0, 4.8f) << Verdict::TooFarInTime;
    QTest::newRow("29.9 km north") << polled(0, 0.2687, 4.8f) << Verdict::SameOrigin;
    QTest::newRow("30.1 km north") << polled(0, 0.2707, 4.8f) << Verdict::TooFar;
    QTest::newRow("magnitude 0.5 above") << polled(0, 0, 5.3f) << Verdict::SameOrigin;
    QTest::newRow("magnitude 0.6 above") << polled(0, 0, 5.4f) << Verdict::MagnitudeApart;
    QTest::newRow("magnitude 0.5 below") << polled(0, 0, 4.3f) << Verdict::SameOrigin;
    QTest::newRow("magnitude 0.6 below") << polled(0, 0, 4.2f) << Verdict::MagnitudeApart;
    QTest::newRow("no magnitude: time and place decide") << polled(2000, 0.1, std::nullopt) << Verdict::SameOrigin;
    QTest::newRow("all bounds at once") << polled(5000, 0.2687, 5.3f) << Verdict::SameOrigin;
    QTest::newRow("no position") << Event{QStringLiteral("usgs"), QString(), kT0, std::nullopt, 4.8f}
                                 << Verdict::NotComparable;
    QTest::newRow("no time") << Event{QStringLiteral("usgs"), QString(), QDateTime(), kHere, 4.8f}
                             << Verdict::NotComparable;
    QTest::newRow("the other side of the earth")
        << Event{QStringLiteral("usgs"), QString(), kT0, GeoPoint{0, 180}, 4.8f} << Verdict::TooFar;
}

void EventMatchTest::compare()
{
    QFETCH(Event, other);
    QFETCH(Verdict, verdict);
    QCOMPARE(EventMatch::compare(pushed(), other), verdict);
    QCOMPARE(EventMatch::same(pushed(), other), verdict == Verdict::SameId || verdict == Verdict::SameOrigin);
}

void EventMatchTest::symmetric()
{
    // Near the date line, from both sides: about 2 km apart.
    const Event east{QString(), QString(), kT0, GeoPoint{-17.0, 179.99}, 5.f};
    const Event west{QString(), QString(), kT0.addSecs(3), GeoPoint{-17.0, -179.99}, 5.4f};
    QCOMPARE(EventMatch::compare(east, west), Verdict::SameOrigin);
    QCOMPARE(EventMatch::compare(west, east), Verdict::SameOrigin);
}

QTEST_GUILESS_MAIN(EventMatchTest)
#include "tst_eventmatch.moc"
