// The program's own online code (registration, on-line report, users on line, felt report and its summary)
// against the real community service on loopback.
#include "CommunityProcess.h"
#include "TestModule.h"
#include "core/online/FeltReport.h"
#include "core/online/FeltSummary.h"
#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");

// One installation of the program: its module, downloader and vendor protocol, pointed at the server.
struct Installation
{
    Installation(quint16 port, const QString &machineId)
        : inet(5000), test(&inet, servers(port)), vendor(test.m()), report(test.m())
    {
        test.m().MachineId = machineId;
        test.m().vendor = &vendor;
        vendor.setZone(QStringLiteral("Los Angeles"));
    }
    static ServerConfig servers(quint16 port)
    {
        ServerConfig s;
        s.setBase(QStringLiteral("vendor"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        return s;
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
    FeltReport::Submission submit(int felt)
    {
        report.feltChosen(felt);
        return report.Submit(inet, kKey, answers(felt));
    }

    NetworkTransfer inet;
    TestModule test;
    VendorProtocol vendor;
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
    Installation one(server.port(), QStringLiteral("4711"));
    // The first refresh registers the installation and reports it on line, then the count is asked for.
    QVERIFY(one.inet.OpenURL(one.vendor.RegistrationAddress()).has_value());
    one.vendor.ReportOnline();
    one.vendor.UpdateUsersOnline();
    QCOMPARE(one.test.m().usersOnline(), QStringLiteral("Users Online: 1/1"));

    Installation two(server.port(), QStringLiteral("4712"));
    two.vendor.ReportOnline();
    two.vendor.UpdateUsersOnline();
    QCOMPARE(two.test.m().usersOnline(), QStringLiteral("Users Online: 2/1"));
}

void ProgramAndServerTest::feltReports()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommunityProcess server;
    QString error;
    QVERIFY2(server.start(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("c.sqlite")), {}, &error),
             qPrintable(error));
    Installation one(server.port(), QStringLiteral("4711"));
    Installation two(server.port(), QStringLiteral("4712"));
    // "weak" and "strong" on the ground floor: scores (0 + 3 + 1) / 7 + 1 = 1.571429 and (0 + 3 + 4) / 7 + 1 = 2,
    // on average 1.785714.
    QCOMPARE(one.submit(0), FeltReport::Submission::Stored);
    QCOMPARE(two.submit(3), FeltReport::Submission::Stored);

    FeltSummary list;
    QCOMPARE(one.vendor.LoadReports(one.inet, kKey, list), VendorService::Reports::Loaded);
    QCOMPARE(list.rows(), 1);
    QCOMPARE(list.cell(0, FeltSummary::Zip), QStringLiteral("91101"));
    QCOMPARE(list.cell(0, FeltSummary::Reports), QStringLiteral("2"));
    QCOMPARE(list.cell(0, FeltSummary::Score).left(5), QStringLiteral("1.785"));

    // The program's once-a-day rule is the window's; bypassed, the server still keeps one report per
    // installation and event.
    FeltReport again(one.test.m());
    again.feltChosen(4);
    QCOMPARE(again.Submit(one.inet, kKey, one.answers(4)), FeltReport::Submission::Refused);
    FeltSummary after;
    QCOMPARE(one.vendor.LoadReports(one.inet, kKey, after), VendorService::Reports::Loaded);
    QCOMPARE(after.cell(0, FeltSummary::Reports), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(ProgramAndServerTest)
#include "tst_program_and_server.moc"
