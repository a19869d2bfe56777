// The program's own online code (registration, on-line report, users on line, felt report and its summary)
// against the real community service on loopback.
#include "CommunityProcess.h"
#include "Installation.h"
#include "TransferWait.h"
#include "core/online/FeltReport.h"
#include "core/online/FeltSummary.h"
#include "core/status/StatusModel.h"
#include "platform/NetworkTransfer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program's exchanges answer from the event loop: each helper waits, with a limit, for its answer.
template<typename T>
std::optional<T> answerOf(const std::function<void(std::function<void(T)>)> &start)
{
    std::optional<T> got;
    start([&got](T value) { got = value; });
    // No answer within the limit is an empty one; the caller checks it.
    static_cast<void>(QTest::qWaitFor([&got] { return got.has_value(); }, 20000));
    return got;
}

bool finished(const std::function<void(std::function<void()>)> &start)
{
    bool done = false;
    start([&done] { done = true; });
    return QTest::qWaitFor([&done] { return done; }, 20000);
}

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");

// One installation downloading over the network, with the felt report as the program builds it.
struct ProgramInstallation : Installation
{
    ProgramInstallation(quint16 port, const QString &machineId)
        : Installation(port, machineId, std::make_unique<NetworkTransfer>(5000)),
          inet(*network),
          report({test.m().store(), test.m().servers(), test.m().clock(), test.m().identity(), vendor})
    {
    }
    FeltReport::Answers answers(int felt) const
    {
        FeltReport::Answers a;
        a.name = QStringLiteral("Ann Smith");
        a.age = QStringLiteral("34");
        a.zip = QStringLiteral("91101");
        a.school = QStringLiteral("Hill School");
        a.comments = QStringLiteral("Glasses rattled");
        a.activity = 2;
        a.felt = felt;
        a.floor = 0;
        return a;
    }
    std::optional<FeltReport::Submission> submit(int felt)
    {
        report.feltChosen(felt);
        return submitWith(report, felt);
    }
    std::optional<FeltReport::Submission> submitWith(FeltReport &r, int felt)
    {
        return answerOf<FeltReport::Submission>(
            [&](std::function<void(FeltReport::Submission)> done) { r.submit(inet, kKey, answers(felt), done); });
    }
    std::optional<VendorService::Reports> load(FeltSummary &list)
    {
        return answerOf<VendorService::Reports>(
            [&](std::function<void(VendorService::Reports)> done) { vendor.loadReports(inet, kKey, list, done); });
    }
    // The on-line report, then the count of users on line as the status shows it.
    QString reportAndCount()
    {
        if (!finished([this](std::function<void()> done) { vendor.reportOnline(done); }))
            return QStringLiteral("no on-line report");
        QSignalSpy shown(&test.m().statusModel(), &StatusModel::usersOnlineChanged);
        vendor.updateUsersOnline();
        if (!shown.wait(20000))
            return QStringLiteral("no count");
        return test.m().statusModel().usersOnline();
    }

    NetworkTransfer &inet;
    FeltReport report;
};

} // namespace

class ProgramAndServerTest : public QObject
{
    Q_OBJECT
private slots:
    void usersOnline();
    void feltReports();
};

void ProgramAndServerTest::usersOnline()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommunityProcess server;
    QString error;
    QVERIFY2(server.start(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("c.sqlite")), {}, &error),
             qPrintable(error));
    ProgramInstallation one(server.port(), QStringLiteral("4711"));
    // The first refresh registers the installation and reports it on line, then the count is asked for.
    QVERIFY(TransferWait::result(one.inet, one.vendor.registrationAddress()).ok());
    QCOMPARE(one.reportAndCount(), QStringLiteral("Users Online: 1/1"));

    ProgramInstallation two(server.port(), QStringLiteral("4712"));
    QCOMPARE(two.reportAndCount(), QStringLiteral("Users Online: 2/1"));
}

void ProgramAndServerTest::feltReports()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommunityProcess server;
    QString error;
    QVERIFY2(server.start(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("c.sqlite")), {}, &error),
             qPrintable(error));
    ProgramInstallation one(server.port(), QStringLiteral("4711"));
    ProgramInstallation two(server.port(), QStringLiteral("4712"));
    // "weak" and "strong" on the ground floor: scores (0 + 3 + 1) / 7 + 1 = 1.571429 and (0 + 3 + 4) / 7 + 1 = 2,
    // on average 1.785714.
    QCOMPARE(one.submit(0), FeltReport::Submission::Stored);
    QCOMPARE(two.submit(3), FeltReport::Submission::Stored);

    FeltSummary list;
    QCOMPARE(one.load(list), VendorService::Reports::Loaded);
    QCOMPARE(list.rows(), 1);
    QCOMPARE(list.cell(0, FeltSummary::Zip), QStringLiteral("91101"));
    QCOMPARE(list.cell(0, FeltSummary::Reports), QStringLiteral("2"));
    QCOMPARE(list.cell(0, FeltSummary::Score).left(5), QStringLiteral("1.785"));

    // The program's once-a-day rule is the window's; bypassed, the server still keeps one report per
    // installation and event.
    FeltReport again({one.test.m().store(), one.test.m().servers(), one.test.m().clock(), one.test.m().identity(),
                      one.vendor});
    again.feltChosen(4);
    QCOMPARE(one.submitWith(again, 4), FeltReport::Submission::Refused);
    FeltSummary after;
    QCOMPARE(one.load(after), VendorService::Reports::Loaded);
    QCOMPARE(after.cell(0, FeltSummary::Reports), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(ProgramAndServerTest)
#include "tst_program_and_server.moc"
