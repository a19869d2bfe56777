#include "OpenBoxes.h"
#include "TransferWait.h"
#include "TestModule.h"
#include "VendorTestServer.h"
#include "gui/felt/FeltReportWindow.h"
#include "core/online/FeltReport.h"
#include "core/online/FeltSummary.h"
#include "core/online/LinkOpener.h"
#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/TextNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");
const QString kToday = QStringLiteral("07-18-2007"); // the fake clock's day

struct Step
{
    enum Kind { Tick, Untick, Felt } kind;
    int value;
};
using Steps = QList<Step>;

// A felt-report window against the test vendor server, its message boxes recorded.
struct Window
{
    explicit Window(VendorTestServer &server)
        : test(nullptr, servers(server)),
          vendor(test.m().makeVendorProtocol()),
          links(test.m().linkServices(test.links)),
          inet(new NetworkTransfer(5000))
    {
        vendor.setZone(QStringLiteral("Los Angeles"));
        ProgramParts &m = test.m();
        w = new FeltReportWindow({m.store(), m.servers(), m.clock(), m.identity(), vendor}, links, *inet);
        inet->setParent(w);
        w->setMessageHandler([this](const QString &text) { messages << text; });
    }
    ~Window() { delete w.data(); }
    static ServerConfig servers(VendorTestServer &server)
    {
        ServerConfig s;
        s.setBase(QStringLiteral("vendor"), server.base());
        s.setBase(QStringLiteral("pasadena"), QStringLiteral("https://pasadena.example"));
        return s;
    }
    template <typename T> T *get(const QString &name) const { return w->findChild<T *>(name); }
    // 0 name, 1 age, 2 zip code, 3 school.
    QLineEdit *text(int i) const
    {
        const char *names[] = {"nameEdit", "ageEdit", "zipEdit", "schoolEdit"};
        return get<QLineEdit>(QLatin1String(names[i]));
    }
    // Typing into a field and then leaving it.
    void type(int field, const QString &value)
    {
        QLineEdit *edit = text(field);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(edit, &in);
        edit->setText(value);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
    }
    // Choosing entries of the three lists with the keyboard.
    void choose(const QString &combo, int downs)
    {
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(get<QComboBox>(combo), Qt::Key_Down);
    }
    void fillIn()
    {
        type(0, QStringLiteral("ann smith"));
        type(1, QStringLiteral("34"));
        type(2, QStringLiteral("91101"));
        choose(QStringLiteral("activityBox"), 2); // "Duck"
        choose(QStringLiteral("feltBox"), 1); // "weak"
        choose(QStringLiteral("floorBox"), 1); // "Ground level"
    }

    TestModule test;
    VendorProtocol vendor;
    LinkOpener links;
    NetworkTransfer *inet;
    QPointer<FeltReportWindow> w;
    QStringList messages;
};

bool unloaded(QPointer<FeltReportWindow> &w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

} // namespace

class FeltReportTest : public QObject
{
    Q_OBJECT
private slots:
    void score_data();
    void score();
    void nameCheck_data();
    void nameCheck();
    void submitWaitsForTheZipField();
    void submit_data();
    void submit();
    void separatorsInTypedFields_data();
    void separatorsInTypedFields();
    void viewReports();
    void waitingSubmission();
    void messageBoxWaitsInNoLoop();
};

void FeltReportTest::score_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("floor");
    QTest::addColumn<QString>("tlmag");
    QTest::newRow("ground level and weak") << Steps{{Step::Felt, 0}} << 0 << "1.571429";
    QTest::newRow("cracks on walls") << Steps{{Step::Felt, 0}, {Step::Tick, 1}} << 0 << "2.428571";
    QTest::newRow("cracks cleared again") << Steps{{Step::Felt, 0}, {Step::Tick, 1}, {Step::Untick, 1}} << 0
                                          << "1.571429";
    QTest::newRow("strong then weak adds both") << Steps{{Step::Felt, 3}, {Step::Felt, 0}} << 0 << "2.142857";
    QTest::newRow("typed floor counts as -1") << Steps{{Step::Felt, 0}} << -1 << "1.428571";
    QTest::newRow("boxes without weight") << Steps{{Step::Felt, 4}, {Step::Tick, 5}, {Step::Tick, 6}} << 13
                                          << "4";
}

void FeltReportTest::score()
{
    QFETCH(Steps, steps);
    QFETCH(int, floor);
    QFETCH(QString, tlmag);
    TestModule test;
    ProgramParts &m = test.m();
    VendorProtocol vendor = m.makeVendorProtocol();
    FeltReport report({m.store(), m.servers(), m.clock(), m.identity(), vendor});
    for (const Step &s : steps) {
        if (s.kind == Step::Felt)
            report.feltChosen(s.value);
        else
            report.boxToggled(s.value, s.kind == Step::Tick);
    }
    QCOMPARE(TextNumber::single(report.tlMag(floor)), tlmag);
}

void FeltReportTest::nameCheck_data()
{
    QTest::addColumn<int>("storedNames");
    QTest::addColumn<QString>("lastReport");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("slot");
    QTest::newRow("same name, same day") << 3 << kToday << true << 2;
    QTest::newRow("same name, another day") << 3 << "07-17-2007" << false << 2;
    QTest::newRow("new name after three") << 0 << QString() << false << 4;
    QTest::newRow("new name after twenty") << 20 << QString() << false << 21;
}

void FeltReportTest::nameCheck()
{
    QFETCH(int, storedNames);
    QFETCH(QString, lastReport);
    QFETCH(bool, refused);
    QFETCH(int, slot);
    VendorTestServer server;
    QVERIFY(server.start());
    Window win(server);
    auto &values = win.test.settings.values;
    for (int n = 1; n <= qMax(3, storedNames); ++n)
        values.insert(QStringLiteral("User%1").arg(n), QStringLiteral("Someone %1").arg(n));
    if (!lastReport.isEmpty()) {
        values.insert(QStringLiteral("User2"), QStringLiteral("Ann Smith"));
        values.insert(QStringLiteral("UserRep2"), lastReport);
    }
    win.w->openForReport(kKey);
    QCOMPARE(win.messages, QStringList{"Your name will not be sent over the Internet"});
    QSignalSpy gone(win.w.data(), &FeltReportWindow::unloaded);
    win.type(0, QStringLiteral("ann smith"));
    if (refused) {
        QCOMPARE(win.messages.last(), QStringLiteral("You already filled a report today"));
        QCOMPARE(gone.count(), 1);
        QVERIFY(unloaded(win.w));
        return;
    }
    QCOMPARE(win.text(0)->text(), QStringLiteral("Ann Smith"));
    QCOMPARE(win.w->report().userSlot, slot);
    QVERIFY(win.w->report().fieldsTouched);
    QCOMPARE(gone.count(), 0);
}

void FeltReportTest::submitWaitsForTheZipField()
{
    VendorTestServer server;
    QVERIFY(server.start());
    Window win(server);
    win.w->openForReport(kKey);
    auto *submit = win.get<QPushButton>(QStringLiteral("submitButton"));
    win.choose(QStringLiteral("activityBox"), 1);
    win.choose(QStringLiteral("feltBox"), 1);
    win.choose(QStringLiteral("floorBox"), 1);
    QTest::qWait(450);
    QVERIFY(!submit->isEnabled());
    // A zip code with letters is kept as typed; the timer now runs.
    win.type(2, QStringLiteral("SW1A"));
    QCOMPARE(win.test.settings.values.value("Tzip"), QStringLiteral("SW1A"));
    QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 2000);
    win.get<QComboBox>(QStringLiteral("floorBox"))->setEditText(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!submit->isEnabled(), 2000);
}

void FeltReportTest::submit_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("stored");
    QTest::newRow("ok is stored") << "ok" << 200 << true;
    QTest::newRow("OK is a refusal") << "OK" << 200 << false;
    QTest::newRow("an error text is a refusal") << "database busy" << 200 << false;
    QTest::newRow("too many requests is a refusal") << "ok" << 429 << false;
    QTest::newRow("a server error is a refusal") << "" << 500 << false;
}

void FeltReportTest::submit()
{
    QFETCH(QString, reply);
    QFETCH(int, status);
    QFETCH(bool, stored);
    VendorTestServer server;
    QVERIFY(server.start());
    server.putaReply = reply;
    server.putaStatus = status;
    Window win(server);
    win.test.m().identity().setMachineId(QStringLiteral("4711"));
    win.w->openForReport(kKey);
    win.fillIn();
    auto *submit = win.get<QPushButton>(QStringLiteral("submitButton"));
    QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 2000);
    submit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));

    QCOMPARE(win.get<QLabel>(QStringLiteral("scoreLabel"))->text(), QStringLiteral("1.571429"));
    QVERIFY(win.get<QWidget>(QStringLiteral("thanksPanel"))->isVisible());
    QCOMPARE(win.get<QLabel>(QStringLiteral("receivedLabel"))->isVisible(), stored);
    const QList<VendorTestServer::Command> sent = server.commands();
    QCOMPARE(sent.first().values.value("strout"), QStringLiteral("328|%1|34|1.571429|0|0|91101").arg(kKey));
    QCOMPARE(sent.first().values.value("map"), QStringLiteral("Los Angeles"));
    // The machine id goes after the other values, so that the server keeps one report per installation.
    QVERIFY2(sent.first().target.endsWith("&macid=4711"), sent.first().target.constData());
    const auto &values = win.test.settings.values;
    if (stored) {
        QCOMPARE(server.commandNames(), QStringList({"puta", "putb", "putc"}));
        QCOMPARE(server.answers("putc").value(0), QStringLiteral("328||34|91101|||0|0|0|0|0|0|0|0|1|0|0"));
        QCOMPARE(sent.at(2).values.value("zip"), QStringLiteral("91101"));
        QCOMPARE(values.value("User1"), QStringLiteral("Ann Smith"));
        QCOMPARE(values.value("UserRep1"), kToday);
        QCOMPARE(win.w->report().feltScore, 0.0f);
        QVERIFY(win.messages.size() == 1);
    } else {
        QCOMPARE(server.commandNames(), QStringList({"puta"}));
        QCOMPARE(win.messages.last(), QStringLiteral("Failed to submit. Please wait a few minutes and try again."));
        QVERIFY(submit->isEnabled());
        QVERIFY(!values.contains("User1"));
        QVERIFY(win.w->report().answerString.isEmpty());
        QCOMPARE(win.w->report().feltScore, 1.0f);
    }
}

void FeltReportTest::separatorsInTypedFields_data()
{
    // What is put around the digits of every typed field that is sent: age, zip code, school and comments.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("field separator") << "|" << "|";
    QTest::newRow("line feed") << "\n" << "\n";
    QTest::newRow("carriage return") << "\r" << "\r\n";
    QTest::newRow("all of them") << "|\r\n|" << "\n|\r";
}

void FeltReportTest::separatorsInTypedFields()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    VendorTestServer server;
    QVERIFY(server.start());
    Window win(server);
    win.w->openForReport(kKey);
    win.fillIn();
    const auto typed = [&](const QString &text) { return before + text + after; };
    win.type(1, typed(QStringLiteral("34")));
    win.type(2, typed(QStringLiteral("91101")));
    win.type(3, typed(QStringLiteral("12")));
    auto *comments = win.get<QPlainTextEdit>(QStringLiteral("commentsEdit"));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(comments, &in);
    comments->setPlainText(typed(QStringLiteral("Loud")));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(comments, &out);
    auto *submit = win.get<QPushButton>(QStringLiteral("submitButton"));
    QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 2000);
    submit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    QCOMPARE(server.commandNames(), QStringList({"puta", "putb", "putc"}));

    // The server splits strout at "|" and the stored reports at line breaks: the fields stay where they were.
    const QList<VendorTestServer::Command> sent = server.commands();
    QCOMPARE(sent.at(0).values.value("strout").split(QLatin1Char('|')).size(), 7);
    QCOMPARE(server.answers("putc").value(0).split(QLatin1Char('|')).size(), 17);
    QCOMPARE(sent.at(0).values.value("strout"), QStringLiteral("328|%1|34|1.571429|0|0|91101").arg(kKey));
    const QString answers = QStringLiteral("328||34|91101|12|Loud|0|0|0|0|0|0|0|0|1|0|0");
    QCOMPARE(server.answers("putb").value(0), answers);
    QCOMPARE(server.answers("putc").value(0), answers);
    QCOMPARE(sent.at(2).values.value("zip"), QStringLiteral("91101"));

    // "View Reports" of the zone still reads the stored report.
    win.w->openSummary(kKey);
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    QCOMPARE(win.w->summary().rows(), 1);
    QCOMPARE(win.w->summary().cell(0, FeltSummary::Zip), QStringLiteral("91101"));
    QCOMPARE(win.w->summary().cell(0, FeltSummary::Reports), QStringLiteral("1"));
}

void FeltReportTest::viewReports()
{
    VendorTestServer server;
    QVERIFY(server.start());
    Window win(server);
    win.w->openForReport(kKey);
    win.fillIn();
    auto *submit = win.get<QPushButton>(QStringLiteral("submitButton"));
    QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 2000);
    submit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    QVERIFY(win.get<QLabel>(QStringLiteral("receivedLabel"))->isVisible());

    // A second reporter's report for the same event and zip code, straight from another installation.
    NetworkTransfer other(5000);
    VendorProtocol::Report r{kKey, QStringLiteral("50"), QStringLiteral("2.428571"), QStringLiteral("1"),
                             QStringLiteral("0"), QStringLiteral("91101")};
    QVERIFY(TransferWait::page(other, VendorProtocol::wireAddress(VendorProtocol::controlScript(
                                          Window::servers(server),
                                          VendorProtocol::putaQuery(QStringLiteral("Los Angeles"),
                                                                    QStringLiteral("328"), r))))
                .has_value());

    // The thank-you panel's two form links.
    QTest::mouseClick(win.get<QLabel>(QStringLiteral("otherCountriesLink")), Qt::LeftButton);
    QTest::mouseClick(win.get<QLabel>(QStringLiteral("usFormLink")), Qt::LeftButton);
    QTest::mouseClick(win.get<QLabel>(QStringLiteral("otherActivitiesLabel")), Qt::LeftButton);
    QCOMPARE(win.test.links.opened,
             QList<QUrl>({QUrl(QStringLiteral("https://pasadena.example/shake/ca/html/unknown_form.html")),
                          QUrl(QStringLiteral("https://pasadena.example/shake/ous/html/unknown_form.html"))}));

    // The thank-you panel's "View reports " link.
    QTest::mouseClick(win.get<QLabel>(QStringLiteral("viewReportsLink")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    auto *list = win.get<QTableView>(QStringLiteral("summaryView"));
    QVERIFY(list->isVisible());
    QVERIFY(!win.get<QWidget>(QStringLiteral("thanksPanel"))->isVisible());
    QCOMPARE(win.w->summary().rows(), 1);
    QCOMPARE(win.w->summary().cell(0, FeltSummary::Zip), QStringLiteral("91101"));
    QCOMPARE(win.w->summary().cell(0, FeltSummary::Score), QStringLiteral("2"));
    QCOMPARE(win.w->summary().cell(0, FeltSummary::Reports), QStringLiteral("2"));

    // "View Reports" of another event: nothing stored for it.
    win.w->openSummary(QStringLiteral("2.0-01:01:2008-00:00:00-1-2"));
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    QVERIFY(!win.get<QWidget>(QStringLiteral("questionnaire"))->isVisible());
    QCOMPARE(win.w->summary().rows(), 0);
    server.getaReply.insert(QStringLiteral("Los Angeles"), QString());
    win.w->openSummary(kKey);
    QTRY_VERIFY_WITH_TIMEOUT(!win.w || !win.w->waitingForServer(), 10000);
    QVERIFY2(win.w, qPrintable(win.messages.join(QLatin1Char(';'))));
    QCOMPARE(win.messages.last(), QStringLiteral("No reports found"));
}

void FeltReportTest::waitingSubmission()
{
    VendorTestServer server;
    QVERIFY(server.start());
    server.hangPuta = true;
    Window win(server);
    win.inet->setTimeoutMs(1500);
    win.w->openForReport(kKey);
    win.fillIn();
    auto *submit = win.get<QPushButton>(QStringLiteral("submitButton"));
    QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 2000);
    QSignalSpy gone(win.w.data(), &FeltReportWindow::unloaded);
    // While puta waits, the timer's ticks must not offer Submit again, and closing the window waits for the
    // transfer to end.
    QList<bool> enabledWhileWaiting;
    QTimer::singleShot(700, [&] {
        enabledWhileWaiting << submit->isEnabled();
        win.w->close();
    });
    submit->click();
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 10000);
    QCOMPARE(enabledWhileWaiting, QList<bool>{false});
    QCOMPARE(server.commandNames(), QStringList{"puta"});
    QCOMPARE(gone.count(), 1);
    QVERIFY(unloaded(win.w));
    QVERIFY(!win.test.settings.values.contains("User1"));
}

void FeltReportTest::messageBoxWaitsInNoLoop()
{
    VendorTestServer server;
    QVERIFY(server.start());
    Window win(server);
    auto &values = win.test.settings.values;
    values.insert(QStringLiteral("User2"), QStringLiteral("Ann Smith"));
    values.insert(QStringLiteral("UserRep2"), kToday);
    win.w->setMessageHandler({});
    const auto checkBox = [&win](QMessageBox *box, const QString &text) {
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), win.w.data());
        QCOMPARE(box->windowTitle(), QStringLiteral("Tremorlight"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Ok));
    };
    win.w->openForReport(kKey);
    QMessageBox *box = OpenBoxes::only();
    checkBox(box, QStringLiteral("Your name will not be sent over the Internet"));
    box->button(QMessageBox::Ok)->click();
    QVERIFY(OpenBoxes::shown().isEmpty());
    QVERIFY(win.w->isVisible());

    // The window goes only once the user has read why.
    QSignalSpy gone(win.w.data(), &FeltReportWindow::unloaded);
    win.type(0, QStringLiteral("ann smith"));
    box = OpenBoxes::only();
    checkBox(box, QStringLiteral("You already filled a report today"));
    QCOMPARE(gone.count(), 0);
    QVERIFY(win.w->isVisible());
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(gone.count(), 1);
    QVERIFY(unloaded(win.w));
}

QTEST_MAIN(FeltReportTest)
#include "tst_felt_report.moc"
