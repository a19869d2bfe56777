// The strongest-event record compares every row of a page with the stored magnitude. It reads the store once
// per page and again after anything is stored, and gives what reading it for every row would give: a record
// lowered between two pages (another copy of the program, a hand edit the settings took in) or stored through
// the store between two rows is seen by the next comparison.
#include "TestModule.h"
#include "core/alerts/LatestEvent.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QTest>

namespace {

QString quakePage(const QStringList &magnitudes)
{
    QString page = QStringLiteral("<PRE>\n");
    for (int i = 0; i < magnitudes.size(); ++i)
        page += QStringLiteral(" %1  <A HREF=\"/recenteqs/Quakes/ci%2.html\">2007/07/18 14:02:1%2 34.1 -118.2  5.0</A> "
                               "%2 km N of Here\n")
                    .arg(magnitudes[i])
                    .arg(i);
    return page + QStringLiteral("</PRE>\n");
}

EventFields record(const QString &magnitude)
{
    EventFields f(8);
    f.set(EventFields::Magnitude, magnitude);
    f.set(EventFields::Place, QStringLiteral("P") + magnitude);
    return f;
}

} // namespace

class TstStrongestPages : public QObject
{
    Q_OBJECT
private slots:
    void recordChangedBetweenPages_data();
    void recordChangedBetweenPages();
    void recordStoredBetweenRows();
};

void TstStrongestPages::recordChangedBetweenPages_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("between"); // LastBig as the settings hold it before the second page
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("lastBig");
    QTest::addColumn<QString>("bigPlace");

    QTest::newRow("lowered between pages") << QStringList{"3.0", "4.0"} << "1.0" << QStringList{"2.0", "1.5"}
                                           << "2.0" << "0 km N of Here";
    QTest::newRow("raised between pages") << QStringList{"3.0"} << "6.0" << QStringList{"5.0", "5.5"} << "6.0"
                                          << "0 km N of Here";
    QTest::newRow("unchanged: the later page's stronger row") << QStringList{"3.0"} << "" << QStringList{"2.0", "3.5"}
                                                              << "3.5" << "1 km N of Here";
}

void TstStrongestPages::recordChangedBetweenPages()
{
    QFETCH(QStringList, first);
    QFETCH(QString, between);
    QFETCH(QStringList, second);
    QFETCH(QString, lastBig);
    QFETCH(QString, bigPlace);

    TestModule t;
    LatestEvent sink(t.m().latestEvent(), t.m().store(), nullptr);
    ScanContext context;
    context.table = &t.m().eventTable();
    context.sink = &sink;
    QVERIFY(PageScanner::scan(Zones::QuakeList, quakePage(first), context));
    if (!between.isEmpty()) {
        // Straight into the settings, past the program's store.
        t.settings.values[QStringLiteral("LastBig")] = between;
        t.settings.values[QStringLiteral("BigPlace")] = QStringLiteral("0 km N of Here");
    }
    QVERIFY(PageScanner::scan(Zones::QuakeList, quakePage(second), context));
    QCOMPARE(t.m().store().readSetting(QStringLiteral("LastBig")), lastBig);
    QCOMPARE(t.m().store().readSetting(QStringLiteral("BigPlace")), bigPlace);
}

void TstStrongestPages::recordStoredBetweenRows()
{
    TestModule t;
    LatestEvent sink(t.m().latestEvent(), t.m().store(), nullptr);
    sink.updateStrongestEvent(record(QStringLiteral("3.0")));
    QCOMPARE(t.m().store().readSetting(QStringLiteral("LastBig")), QStringLiteral("3.0"));
    t.m().store().storeSetting(QStringLiteral("LastBig"), QStringLiteral("5.0"));
    sink.updateStrongestEvent(record(QStringLiteral("4.0")));
    QCOMPARE(t.m().store().readSetting(QStringLiteral("LastBig")), QStringLiteral("5.0"));
    t.m().store().storeSetting(QStringLiteral("LastBig"), QStringLiteral("1.0"));
    sink.updateStrongestEvent(record(QStringLiteral("2.0")));
    QCOMPARE(t.m().store().readSetting(QStringLiteral("LastBig")), QStringLiteral("2.0"));
    t.m().store().storeSetting(QStringLiteral("LastBig"), QString());
    sink.updateStrongestEvent(record(QStringLiteral("0.5")));
    QCOMPARE(t.m().store().readSetting(QStringLiteral("BigPlace")), QStringLiteral("P0.5"));
}

QTEST_GUILESS_MAIN(TstStrongestPages)
#include "tst_strongestpages.moc"
