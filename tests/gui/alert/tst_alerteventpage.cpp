#include "FakeAlarm.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/alerts/QuakeAlert.h"
#include "core/alerts/RaisedAlert.h"
#include "gui/alert/AlertPresenter.h"
#include "gui/alert/QuakeAlertWindow.h"

#include <QLabel>
#include <QtTest>

namespace {

RaisedAlert alertFor(const QString &link)
{
    RaisedAlert a;
    a.row.magnitudeText = QStringLiteral("6.3 Mw");
    a.row.place = QStringLiteral("120 km SW of Honshu");
    a.row.link = link;
    a.timeText = QStringLiteral("21:03:40 JST");
    a.fromHome = QStringLiteral("412 km SW");
    return a;
}

} // namespace

// The alert window for one event: what its second line says, and where a click on it leads.
class AlertEventPageTest : public QObject
{
    Q_OBJECT
private slots:
    void secondLineAndClick_data();
    void secondLineAndClick();
};

void AlertEventPageTest::secondLineAndClick_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("opened");
    const QString page = QStringLiteral("https://quakes.example.org/event/us7000abcd");
    QTest::newRow("the event's page") << page << QStringList{page};
    // No page of its own: nothing opens, least of all the feed.
    QTest::newRow("no event page") << QString() << QStringList();
}

void AlertEventPageTest::secondLineAndClick()
{
    QFETCH(QString, link);
    QFETCH(QStringList, opened);
    TestModule tm;
    FakeLinkService links;
    FakeAlarm alarm;
    tm.m().feed().setFeedUrl(QStringLiteral("http://127.0.0.1:1/recenteqs/Maps/Los_Angeles.html"));
    tm.m().feed().setFeedRoot(QStringLiteral("http://127.0.0.1:1/"));
    QuakeAlert &alert = *tm.alert;
    AlertPresenter presenter(WindowServices::alertWindow(tm.m(), links, alarm),
                             alert);
    presenter.showEventAlert(alertFor(link));
    QuakeAlertWindow *window = presenter.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->magnitudeLabel()->text(), QStringLiteral("6.3 Mw"));
    const QString line = QStringLiteral("120 km SW of Honshu \u00b7 21:03:40 JST \u00b7 412 km SW from home \u00b7 Mw");
    QCOMPARE(window->secondLine()->toolTip(), line);
    // Cut to the window where it is too long, never blank.
    QVERIFY(!window->secondLine()->text().isEmpty());
    QVERIFY(line.startsWith(window->secondLine()->text().chopped(1)) || window->secondLine()->text() == line);
    QTest::mouseClick(window->magnitudeLabel(), Qt::LeftButton);
    QCOMPARE(links.opened, opened);
    window->alarmDelay().stop();
    window->close();
}

QTEST_MAIN(AlertEventPageTest)
#include "tst_alerteventpage.moc"
