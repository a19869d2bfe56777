#include "FakeClock.h"

#include "core/alerts/AlertDecision.h"
#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventRow.h"
#include "core/alerts/NewEvents.h"
#include "core/feeds/EventTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Rules = AlertDecision::Rules;
using Event = AlertDecision::Event;
using Reason = AlertDecision::Reason;
Q_DECLARE_METATYPE(Rules)
Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Reason)

namespace {

const GeoPoint kTokyo{35.68, 139.69};
// 353 km NE of Tokyo.
const GeoPoint kHonshu{38.2, 142.1};
// 902 km N of Tokyo.
const GeoPoint kHokkaido{43.8, 139.69};

Rules rules(float threshold = 3.5f)
{
    Rules r;
    r.threshold = threshold;
    return r;
}

Rules nearHome(double km, std::optional<float> anywhereFrom = std::nullopt)
{
    Rules r = rules();
    r.home = kTokyo;
    r.withinKm = km;
    r.anywhereFrom = anywhereFrom;
    return r;
}

Event quake(float magnitude, bool newThisRefresh = true, bool alreadyAlerted = false,
            std::optional<GeoPoint> position = kHonshu, bool newest = true)
{
    Event e;
    e.magnitude = magnitude;
    e.position = position;
    e.newest = newest;
    e.newThisRefresh = newThisRefresh;
    e.alreadyAlerted = alreadyAlerted;
    return e;
}

// Feed rows "magnitude|date|time|lat|lon|depth|place|link".
const QString kSmall = QStringLiteral("1.9|2026/12/18|21:04:58|34.1|139.4|5|IZU ISLANDS|q/us2.html");
const QString kStrong = QStringLiteral("6.3|2026/12/18|21:03:40|38.2|142.1|33|HONSHU|q/us1.html");
const QString kOlder = QStringLiteral("2.2|2026/12/18|20:00:00|35.0|139.0|7|SAGAMI BAY|q/us0.html");
const QString kNewer = QStringLiteral("1.2|2026/12/18|21:10:00|35.1|139.1|3|CHIBA|q/us3.html");
const QString kFarStrong = QStringLiteral("6.3|2026/12/18|21:03:40|43.8|139.69|20|HOKKAIDO|q/us4.html");

// The alert steps of one refresh as the program runs them: the rows that are new, each through the decision,
// each alert recorded.
class Monitor
{
public:
    Monitor(const QString &idsPath, const Clock &clock) : m_alerted(idsPath, clock) { m_alerted.load(); }

    // The places of the rows that alerted.
    QStringList refresh(const QStringList &rows, const Rules &r)
    {
        EventTable table;
        table.setEventColumns(EventTable::ListLayout);
        for (const QString &row : rows)
            table.addRow(row.split(u'|'));
        const QUrl base(QStringLiteral("http://127.0.0.1/"));
        const QStringList ids = NewEvents::identities(table, base);
        const QVector<int> fresh = m_new.update(QStringLiteral("Japan"), ids);
        QStringList places;
        for (int row = 0; row < table.rows(); ++row) {
            const EventRow e = EventRow::read(table, row, base);
            Event in;
            in.magnitude = e.magnitude();
            in.position = e.position();
            in.newest = row == 0;
            in.newThisRefresh = fresh.contains(row);
            in.alreadyAlerted = m_alerted.contains(ids[row]);
            if (AlertDecision::decide(in, r).alert) {
                m_alerted.add(ids[row]);
                places << e.place;
            }
        }
        return places;
    }

private:
    NewEvents m_new;
    AlertedEvents m_alerted;
};

} // namespace

class AlertDecisionTest : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
    void refreshes_data();
    void refreshes();
};

void AlertDecisionTest::decide_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<Rules>("rules");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("new and strong") << quake(6.3f) << rules() << true << Reason::Alert;
    QTest::newRow("exactly the threshold") << quake(3.5f) << rules() << true << Reason::Alert;
    QTest::newRow("below the threshold") << quake(3.4f) << rules() << false << Reason::BelowThreshold;
    QTest::newRow("no magnitude") << Event{std::nullopt, kHonshu, true, true, false, true} << rules(-10) << false
                                  << Reason::NoMagnitude;
    QTest::newRow("strong, second in the feed") << quake(6.3f, true, false, kHonshu, false) << rules() << true
                                                << Reason::Alert;
    QTest::newRow("same event, next refresh") << quake(6.3f, false, true) << rules() << false << Reason::NotNew;
    QTest::newRow("listed before, never alerted, not new") << quake(6.3f, false, false) << rules() << false
                                                           << Reason::NotNew;
    Rules repeat = rules();
    repeat.repeat = true;
    QTest::newRow("repeat on: alerts again") << quake(6.3f, false, true) << repeat << true << Reason::AlertAgain;
    QTest::newRow("repeat on, below the threshold") << quake(3.0f, false, true) << repeat << false
                                                    << Reason::BelowThreshold;
    QTest::newRow("new, but alerted in an earlier run") << quake(6.3f, true, true) << rules() << false
                                                        << Reason::AlreadyAlerted;
    QTest::newRow("within 500 km") << quake(6.3f) << nearHome(500) << true << Reason::Alert;
    QTest::newRow("900 km away, within 500 km") << quake(5.9f, true, false, kHokkaido) << nearHome(500, 6.f)
                                                << false << Reason::TooFar;
    QTest::newRow("900 km away, anywhere from M 6, M6.3") << quake(6.3f, true, false, kHokkaido)
                                                          << nearHome(500, 6.f) << true
                                                          << Reason::AlertFarButStrong;
    QTest::newRow("900 km away, anywhere from M 6, exactly M6") << quake(6.0f, true, false, kHokkaido)
                                                                << nearHome(500, 6.f) << true
                                                                << Reason::AlertFarButStrong;
    QTest::newRow("900 km away, no anywhere threshold") << quake(6.3f, true, false, kHokkaido) << nearHome(500)
                                                        << false << Reason::TooFar;
    QTest::newRow("900 km away, within 0 km: anywhere") << quake(6.3f, true, false, kHokkaido) << nearHome(0)
                                                        << true << Reason::Alert;
    Rules noHome = nearHome(500);
    noHome.home.reset();
    QTest::newRow("no home: anywhere") << quake(6.3f, true, false, kHokkaido) << noHome << true << Reason::Alert;
    QTest::newRow("within 500 km, no position") << quake(6.3f, true, false, std::nullopt) << nearHome(500)
                                                << false << Reason::NoPosition;
    QTest::newRow("no position, anywhere from M 6") << quake(6.3f, true, false, std::nullopt)
                                                    << nearHome(500, 6.f) << true << Reason::AlertFarButStrong;
    QTest::newRow("no position, no distance limit") << quake(6.3f, true, false, std::nullopt) << rules() << true
                                                    << Reason::Alert;
    QTest::newRow("anywhere from M 6 below the threshold") << quake(6.3f, true, false, kHokkaido)
                                                           << [] {
                                                                  Rules r = nearHome(500, 6.f);
                                                                  r.threshold = 7;
                                                                  return r;
                                                              }()
                                                           << false << Reason::BelowThreshold;
    // "Alert on every new event" off: the newest row by the old rules.
    Rules newest = rules();
    newest.everyNew = false;
    QTest::newRow("newest only: second row") << quake(6.3f, true, false, kHonshu, false) << newest << false
                                             << Reason::NotNewest;
    QTest::newRow("newest only: newest row, not new") << quake(6.3f, false, false) << newest << true
                                                      << Reason::Alert;
    QTest::newRow("newest only: alerted before") << quake(6.3f, false, true) << newest << false
                                                 << Reason::AlreadyAlerted;
    QTest::newRow("newest only: no position") << quake(6.3f, true, false, std::nullopt) << newest << false
                                              << Reason::NoPosition;
    Event early = quake(6.3f);
    early.afterWatchStart = false;
    QTest::newRow("newest only: before the watch began") << early << newest << false
                                                         << Reason::BeforeWatchStart;
    QTest::newRow("every new event: the watch start does not count") << early << rules() << true << Reason::Alert;
    Rules design = newest;
    design.repeat = true;
    QTest::newRow("newest only with repeat: the old repeated alert") << quake(6.3f, false, true) << design << true
                                                                     << Reason::AlertAgain;
}

void AlertDecisionTest::decide()
{
    QFETCH(Event, event);
    QFETCH(Rules, rules);
    QFETCH(bool, alert);
    QFETCH(Reason, reason);
    const AlertDecision::Verdict v = AlertDecision::decide(event, rules);
    QCOMPARE(v.alert, alert);
    QCOMPARE(v.reason, reason);
    QVERIFY(!v.text.isEmpty());
    QCOMPARE(v.distanceKm.has_value(), rules.home.has_value() && event.position.has_value());
}

void AlertDecisionTest::refreshes_data()
{
    QTest::addColumn<Rules>("rules");
    QTest::addColumn<QByteArray>("idsFile"); // "missing": no file
    QTest::addColumn<QStringList>("pages");   // rows joined by "\n"
    QTest::addColumn<int>("restartBefore");   // -1: none
    QTest::addColumn<QStringList>("alerts");  // places joined by ","
    const QString page1 = QStringList{kSmall, kStrong, kOlder}.join(u'\n');
    const QString page2 = QStringList{kNewer, kSmall, kStrong}.join(u'\n');
    const QByteArray missing("missing");
    QTest::newRow("strong event second in the feed")
        << rules() << missing << QStringList{page1} << -1 << QStringList{"HONSHU"};
    QTest::newRow("same event next refresh, newer small one on top")
        << rules() << missing << QStringList{page1, page1, page2} << -1 << QStringList{"HONSHU", "", ""};
    QTest::newRow("repeat on") << [] {
        Rules r = rules();
        r.repeat = true;
        return r;
    }() << missing << QStringList{page1, page1, page2} << -1 << QStringList{"HONSHU", "HONSHU", "HONSHU"};
    QTest::newRow("three refreshes, then a restart with the ids file")
        << rules() << missing << QStringList{page1, page1, page1, page1} << 3 << QStringList{"HONSHU", "", "", ""};
    QTest::newRow("900 km away, within 500 km")
        << nearHome(500) << missing << QStringList{kFarStrong + u'\n' + kSmall} << -1 << QStringList{""};
    QTest::newRow("900 km away, or anywhere from M 6, at M6.3")
        << nearHome(500, 6.f) << missing << QStringList{kFarStrong + u'\n' + kSmall, kFarStrong} << -1
        << QStringList{"HOKKAIDO", ""};
    QTest::newRow("two strong events near home, each once")
        << nearHome(500) << missing
        << QStringList{kStrong, page2 + u'\n' + QString(kStrong).replace(QStringLiteral("us1"), QStringLiteral("us9"))}
        << -1 << QStringList{"HONSHU", "HONSHU"};
    QTest::newRow("corrupt ids file: read as empty")
        << rules() << QByteArray("\x01\x02\xff\t\n\t\t\nnot a time\tx\n") << QStringList{page1, page1} << -1
        << QStringList{"HONSHU", ""};
    QTest::newRow("newest only: strong second row never alerts")
        << [] {
               Rules r = rules();
               r.everyNew = false;
               return r;
           }()
        << missing << QStringList{page1, kStrong, kStrong} << -1 << QStringList{"", "HONSHU", ""};
}

void AlertDecisionTest::refreshes()
{
    QFETCH(Rules, rules);
    QFETCH(QByteArray, idsFile);
    QFETCH(QStringList, pages);
    QFETCH(int, restartBefore);
    QFETCH(QStringList, alerts);
    QTemporaryDir dir;
    FakeClock clock(QDateTime(QDate(2026, 12, 18), QTime(21, 20), Qt::UTC));
    const QString idsPath = AlertedEvents::pathIn(dir.path());
    if (idsFile != "missing") {
        QFile f(idsPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(idsFile);
    }
    auto monitor = std::make_unique<Monitor>(idsPath, clock);
    for (int k = 0; k < pages.size(); ++k) {
        if (k == restartBefore)
            monitor = std::make_unique<Monitor>(idsPath, clock);
        clock.time = clock.time.addSecs(490);
        QCOMPARE(monitor->refresh(pages[k].split(u'\n'), rules).join(u','), alerts[k]);
    }
}

QTEST_GUILESS_MAIN(AlertDecisionTest)
#include "tst_alertdecision.moc"
