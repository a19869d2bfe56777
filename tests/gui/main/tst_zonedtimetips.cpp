#include "FakeLinkService.h"
#include "ServiceRecorder.h"
#include "FakeVendor.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/alerts/AlertSettings.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ZonedTimeTips.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// The lists' tooltips say the rows' moments with their zone, in UTC when "Show times in UTC" is on. Runs with
// TZ=Europe/Berlin.
class ZonedTimeTipsTest : public QObject
{
    Q_OBJECT
private slots:
    void proxy_data();
    void proxy();
    void lastEventsWindow_data();
    void lastEventsWindow();
};

namespace {
QStandardItemModel *listOf(const QStringList &captions, const QStringList &row, QObject *parent)
{
    auto *model = new QStandardItemModel(0, int(captions.size()), parent);
    model->setHorizontalHeaderLabels(captions);
    QList<QStandardItem *> items;
    for (const QString &cell : row)
        items << new QStandardItem(cell);
    model->appendRow(items);
    return model;
}
} // namespace

void ZonedTimeTipsTest::proxy_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("zoneKnown");
    QTest::addColumn<bool>("utc");
    QTest::addColumn<QString>("tip");
    const QStringList three{"Magnitude", "Date", "Time", "Where?"};
    const QStringList row{"4.0", "2026/12/18", "21:03:40", "Here"};
    QTest::newRow("local") << three << row << true << false << "2026-12-18 21:03:40 CET";
    QTest::newRow("UTC") << three << row << true << true << "2026-12-18 20:03:40 UTC";
    QTest::newRow("no zone known") << three << row << false << false
                                   << "2026-12-18 21:03:40 (the page names no time zone)";
    QTest::newRow("time and date in one column")
        << QStringList{"Magnitude", "Time and Date", "Where?"} << QStringList{"4.0", "2026/07/18 21:03:40", "Here"}
        << true << true << "2026-07-18 19:03:40 UTC";
}

void ZonedTimeTipsTest::proxy()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, row);
    QFETCH(bool, zoneKnown);
    QFETCH(bool, utc);
    QFETCH(QString, tip);
    const QTimeZone berlin("Europe/Berlin");
    ZonedTimeTips tips([&] { return zoneKnown ? berlin : QTimeZone(); }, [&] { return utc; }, berlin);
    tips.setSourceModel(listOf(captions, row, &tips));
    for (int c = 0; c < captions.size(); ++c) {
        const bool timeColumn = captions[c].contains(QLatin1String("Date")) || captions[c] == QLatin1String("Time");
        QCOMPARE(tips.data(tips.index(0, c), Qt::ToolTipRole).toString(), timeColumn ? tip : QString());
        // The cells' texts stay as the feed wrote them.
        QCOMPARE(tips.data(tips.index(0, c)).toString(), row[c]);
    }
    QCOMPARE(tips.timeTip(0), tip);
    QCOMPARE(tips.timeTip(1), QString());
}

void ZonedTimeTipsTest::lastEventsWindow_data()
{
    QTest::addColumn<QString>("zones");
    QTest::addColumn<bool>("utc");
    QTest::addColumn<QString>("tip");
    QTest::newRow("today's feeds, local") << "today" << false << "2007-07-18 12:34:56 CEST";
    QTest::newRow("today's feeds, UTC") << "today" << true << "2007-07-18 10:34:56 UTC";
    QTest::newRow("the pages name no zone") << "pages" << false << "2007-07-18 12:34:56 (the page names no time zone)";
}

void ZonedTimeTipsTest::lastEventsWindow()
{
    QFETCH(QString, zones);
    QFETCH(bool, utc);
    QFETCH(QString, tip);
    ServerConfig servers;
    servers.setFeed(QStringLiteral("zones"), zones);
    TestModule t(nullptr, servers);
    ProgramParts &m = t.m();
    m.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    QVERIFY(AlertSettings(m.store()).setTicked(AlertSettings::TimesInUtc, utc));
    QStandardItemModel history;
    history.setHorizontalHeaderLabels({"Magnitude", "Date", "Time"});
    history.appendRow({new QStandardItem("2.1"), new QStandardItem("2007/07/18"), new QStandardItem("12:34:56")});
    FakeLinkService links;
    FakeVendor vendor;
    ServiceRecorder snapshot;
    MainWindow w(WindowServices::mainWindow(m, t.refresh, links, vendor, snapshot), *t.alert);
    w.setHistoryList(&history);
    m.eventTable().setEventColumns(EventTable::ListLayout);
    m.eventTable().addRow({"4.5", "2007/07/18", "12:34:56", "34.12", "-118.45", "7.2", "5 km N of Here"});
    m.latestEvent().setLine("4.5", "5 km N of Here", "12:34:56, Wed 18", "Jul Wed 18, 2007");

    auto *events = w.findChild<QTableView *>(QStringLiteral("eventView"));
    auto *historyView = w.findChild<QTableView *>(QStringLiteral("historyView"));
    auto *latest = w.findChild<QTableView *>(QStringLiteral("latestView"));
    for (int c : {1, 2}) {
        QCOMPARE(events->model()->index(0, c).data(Qt::ToolTipRole).toString(), tip);
        QCOMPARE(historyView->model()->index(0, c).data(Qt::ToolTipRole).toString(), tip);
    }
    QCOMPARE(events->model()->index(0, 6).data(Qt::ToolTipRole).toString(), QStringLiteral("5 km N of Here"));
    QCOMPARE(latest->toolTip(), QStringLiteral("Jul Wed 18, 2007\n") + tip);
}

QTEST_MAIN(ZonedTimeTipsTest)
#include "tst_zonedtimetips.moc"
