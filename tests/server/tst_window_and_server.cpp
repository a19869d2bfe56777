// The felt-report window, as the program builds it, against the real community service on loopback: a report
// typed into the questionnaire and sent with Submit, the event's "View reports" with the average of two
// installations' reports, and a second report for the event refused by the server when the window's own
// once-a-day rule is out of the way.
#include "CommunityProcess.h"
#include "Installation.h"
#include "core/online/FeltSummary.h"
#include "core/online/LinkOpener.h"
#include "gui/felt/FeltReportWindow.h"
#include "platform/NetworkTransfer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");

// One installation of the program and its felt-report window, pointed at the server; message boxes recorded.
struct WindowInstallation : Installation
{
    WindowInstallation(quint16 port, const QString &machineId)
        : Installation(port, machineId), links(test.m().linkServices(test.links))
    {
    }
    ~WindowInstallation() { delete w.data(); }
    // A new window, as the program makes one for each report.
    void openWindow()
    {
        delete w.data();
        auto *inet = new NetworkTransfer(5000);
        ProgramParts &m = test.m();
        w = new FeltReportWindow(FeltReport::Services{m.store(), m.servers(), m.clock(), m.identity(), vendor}, links,
                                 *inet);
        inet->setParent(w);
        w->setMessageHandler([this](const QString &text) { messages << text; });
    }
    template<typename T> T *get(const char *name) const { return w->findChild<T *>(QLatin1String(name)); }
    void type(const char *field, const QString &value)
    {
        QLineEdit *edit = get<QLineEdit>(field);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(edit, &in);
        edit->setText(value);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
    }
    void choose(const char *combo, int downs)
    {
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(get<QComboBox>(combo), Qt::Key_Down);
    }
    // Every level the felt list passes adds to the score, as in the program: the level is typed, not stepped to.
    void chooseFelt(const QString &level)
    {
        QTest::keyClicks(get<QComboBox>("feltBox"), level);
        QTest::keyClick(get<QComboBox>("feltBox"), Qt::Key_Return);
    }
    // The questionnaire filled in and sent; false when Submit never became possible or the server never
    // answered.
    bool report(const QString &name, const QString &felt)
    {
        w->openForReport(kKey);
        type("nameEdit", name);
        type("ageEdit", QStringLiteral("34"));
        type("zipEdit", QStringLiteral("91101"));
        choose("activityBox", 2);
        chooseFelt(felt);
        choose("floorBox", 1); // ground level
        auto *submit = get<QPushButton>("submitButton");
        if (!QTest::qWaitFor([&] { return submit->isEnabled(); }, 5000))
            return false;
        submit->click();
        return QTest::qWaitFor([&] { return !w->waitingForServer(); }, 20000);
    }
    bool loaded() { return QTest::qWaitFor([&] { return w && !w->waitingForServer(); }, 20000) && w; }

    LinkOpener links;
    QPointer<FeltReportWindow> w;
    QStringList messages;
};

} // namespace

class WindowAndServerTest : public QObject
{
    Q_OBJECT
private slots:
    void feltReportThroughTheWindow();
};

void WindowAndServerTest::feltReportThroughTheWindow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommunityProcess server;
    QString error;
    QVERIFY2(server.start(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("c.sqlite")), {}, &error),
             qPrintable(error));

    // "weak" and "strong" on the ground floor: scores (0 + 3 + 1) / 7 + 1 = 1.571429 and (0 + 3 + 4) / 7 + 1 = 2,
    // on average 1.785714.
    WindowInstallation one(server.port(), QStringLiteral("4711"));
    one.openWindow();
    QVERIFY(one.report(QStringLiteral("ann smith"), QStringLiteral("weak")));
    QCOMPARE(one.get<QLabel>("scoreLabel")->text(), QStringLiteral("1.571429"));
    QVERIFY2(one.get<QLabel>("receivedLabel")->isVisible(), qPrintable(one.messages.join(QLatin1Char(';'))));
    WindowInstallation two(server.port(), QStringLiteral("4712"));
    two.openWindow();
    QVERIFY(two.report(QStringLiteral("bob jones"), QStringLiteral("strong")));
    QCOMPARE(two.get<QLabel>("scoreLabel")->text(), QStringLiteral("2"));
    QVERIFY2(two.get<QLabel>("receivedLabel")->isVisible(), qPrintable(two.messages.join(QLatin1Char(';'))));

    // The thank-you panel's "View reports " link: both reports, one zip code, their average.
    QTest::mouseClick(one.get<QLabel>("viewReportsLink"), Qt::LeftButton);
    QVERIFY(one.loaded());
    QVERIFY(one.get<QTableView>("summaryView")->isVisible());
    QCOMPARE(one.w->summary().rows(), 1);
    QCOMPARE(one.w->summary().cell(0, FeltSummary::Zip), QStringLiteral("91101"));
    QCOMPARE(one.w->summary().cell(0, FeltSummary::Reports), QStringLiteral("2"));
    QCOMPARE(one.w->summary().cell(0, FeltSummary::Score).left(5), QStringLiteral("1.785"));

    // The window refuses a second report under the same name on the same day; with that day forgotten the
    // report goes out, and the server keeps one report per installation and event.
    QCOMPARE(one.test.settings.values.value(QStringLiteral("User1")), QStringLiteral("Ann Smith"));
    QVERIFY(one.test.settings.values.contains(QStringLiteral("UserRep1")));
    one.test.settings.values.remove(QStringLiteral("UserRep1"));
    one.openWindow();
    QVERIFY(one.report(QStringLiteral("ann smith"), QStringLiteral("strong")));
    QVERIFY(one.w);
    QCOMPARE(one.messages.last(), QStringLiteral("Failed to submit. Please wait a few minutes and try again."));
    QVERIFY(!one.get<QLabel>("receivedLabel")->isVisible());
    const CommunityProcess::Reply stored =
        server.control(VendorProtocol::wireAddress(VendorProtocol::getaQuery(QStringLiteral("Los Angeles"))).toUtf8());
    QCOMPARE(stored.status, 200);
    QCOMPARE(stored.body.count('\n'), 2);
    one.w->openSummary(kKey);
    QVERIFY(one.loaded());
    QCOMPARE(one.w->summary().cell(0, FeltSummary::Reports), QStringLiteral("2"));
    QCOMPARE(one.w->summary().cell(0, FeltSummary::Score).left(5), QStringLiteral("1.785"));
}

QTEST_MAIN(WindowAndServerTest)
#include "tst_window_and_server.moc"
