#include "CommunityProcess.h"
#include "PostgresCluster.h"
#include "core/online/FeltSummary.h"
#include "core/online/VendorProtocol.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One request and what the server must answer to it.
struct Step
{
    QByteArray target; // a query of the control script, or a path starting with "/"
    int status;
    QByteArray body;
};
using Steps = QList<Step>;

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");
const QString kOtherKey = QStringLiteral("3.1-07:19:2007-01:02:03-35.00--117.00");
const QString kZone = QStringLiteral("Southern California");

// A puta exactly as the program builds it, with the machine id after the other values when there is one.
QByteArray puta(const QString &key, const QString &score, const QString &zip, const QString &machineId = {},
                const QString &zone = kZone, const QString &age = QStringLiteral("30"))
{
    VendorProtocol::Report r{key, age, score, QStringLiteral("0"), QStringLiteral("1"), zip};
    QString query = VendorProtocol::putaQuery(zone, QStringLiteral("328"), r);
    if (!machineId.isEmpty())
        query += QStringLiteral("&macid=") + machineId;
    return VendorProtocol::wireAddress(query).toUtf8();
}

QStringList answers(const QString &zip = QStringLiteral("90210"))
{
    return {QStringLiteral("30"), zip, QStringLiteral("Hill School"), QStringLiteral("It shook; we're fine"),
            QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("0")};
}

QByteArray withMachine(const QString &query, const QString &machineId)
{
    return VendorProtocol::wireAddress(query + (machineId.isEmpty() ? QString() : QStringLiteral("&macid=") + machineId))
        .toUtf8();
}

QByteArray putb(const QString &machineId = {}, const QStringList &a = answers())
{
    return withMachine(VendorProtocol::putbQuery(kZone, QStringLiteral("328"), a), machineId);
}

QByteArray putc(const QString &machineId = {}, const QStringList &a = answers())
{
    return withMachine(VendorProtocol::putcQuery(a.value(1), kZone, QStringLiteral("328"), a), machineId);
}

QByteArray geta(const QString &zone = kZone)
{
    return VendorProtocol::wireAddress(VendorProtocol::getaQuery(zone)).toUtf8();
}

QByteArray add(int id)
{
    return VendorProtocol::addQuery(QString::number(id)).toUtf8();
}

QByteArray setonline(int id)
{
    return VendorProtocol::setOnlineQuery(QString::number(id), QStringLiteral("328")).toUtf8();
}

QByteArray whoson(int id = 1)
{
    return VendorProtocol::whosonQuery(QString::number(id), QStringLiteral("328")).toUtf8();
}

QByteArray line(const QString &key, const QString &score, const QString &zip)
{
    return ("328|" + key + "||" + score + "|||" + zip + "\n").toUtf8();
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class CommunityServerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void commands_data();
    void commands();
    void programReadsReplies();
    void badInput_data();
    void badInput();
    void schemaMigratedOnce();
    void oldRowsDeleted();
    void twoInstancesOneDatabase();
    void versionFile();
    void nothingPersonalInTheOutput();
    void defaultDatabaseInTheStateFolder();
    void databaseRestarted();
    void tls();

private:
    // A new empty database for one case.
    QString freshDatabase();
    // Every row of every table, to see that a refused request changed nothing.
    QString contents(const QString &database);
    QSqlDatabase connect(const QString &database);
    bool execute(const QString &database, const QStringList &statements);
    bool startServer(CommunityProcess &server, const QStringList &arguments = {});

    bool m_postgres = false;
    QTemporaryDir m_dir;
    PostgresCluster m_cluster;
    int m_databases = 0;
    QString m_database;
};

void CommunityServerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_postgres = qEnvironmentVariable("TREMORLIGHT_TEST_DATABASE") == QLatin1String("postgresql");
    if (!m_postgres)
        return;
    if (PostgresCluster::binaries().isEmpty())
        QSKIP("PostgreSQL 15 is not installed (scripts/deps.sh test installs it)");
    QString error;
    QVERIFY2(m_cluster.start(&error), qPrintable(error));
}

void CommunityServerTest::cleanupTestCase()
{
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    m_cluster.stop();
}

QString CommunityServerTest::freshDatabase()
{
    const QString name = QStringLiteral("case%1").arg(++m_databases);
    if (!m_postgres)
        return QStringLiteral("sqlite:") + m_dir.filePath(name + QStringLiteral(".sqlite"));
    QString error;
    if (!m_cluster.createDatabase(name, &error))
        qWarning("%s", qPrintable(error));
    return m_cluster.url(name);
}

bool CommunityServerTest::startServer(CommunityProcess &server, const QStringList &arguments)
{
    QString error;
    m_database = freshDatabase();
    if (!server.start(m_database, arguments, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

QSqlDatabase CommunityServerTest::connect(const QString &database)
{
    QSqlDatabase db;
    if (database.startsWith(QLatin1String("sqlite:"))) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contents"));
        db.setDatabaseName(database.mid(7));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("contents"));
        const QUrl u(database);
        db.setHostName(m_cluster.socketFolder());
        db.setUserName(u.userName());
        db.setDatabaseName(u.path().mid(1));
    }
    db.open();
    return db;
}

bool CommunityServerTest::execute(const QString &database, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = connect(database);
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    return ok;
}

QString CommunityServerTest::contents(const QString &database)
{
    QString text;
    {
        QSqlDatabase db = connect(database);
        if (!db.isOpen())
            return QStringLiteral("cannot open the database");
        for (const char *table : {"schema_migrations", "service_settings", "registrations", "presence", "felt_reports"}) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table))))
                return QStringLiteral("no table ") + QLatin1String(table);
            text += QLatin1String(table) + QLatin1Char('\n');
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    text += q.value(i).toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    return text;
}

void CommunityServerTest::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Steps>("steps");
    const QStringList none;
    const QByteArray ok = "ok";

    QTest::newRow("whoson on an empty service") << none << Steps{{whoson(), 200, "ok|0|0"}};
    QTest::newRow("add counts each machine once as registered")
        << none << Steps{{add(11), 200, ok}, {add(12), 200, ok}, {add(11), 200, ok}, {whoson(), 200, "ok|0|2"}};
    QTest::newRow("setonline counts each machine once on line")
        << none
        << Steps{{setonline(5), 200, ok}, {setonline(5), 200, ok}, {setonline(6), 200, ok}, {whoson(5), 200, "ok|2|0"}};
    QTest::newRow("registered and on line")
        << none << Steps{{add(7), 200, ok}, {setonline(7), 200, ok}, {whoson(7), 200, "ok|1|1"}};
    QTest::newRow("puta stored, then geta gives it back")
        << none
        << Steps{{puta(kKey, QStringLiteral("1.571429"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {geta(), 200, line(kKey, QStringLiteral("1.571429"), QStringLiteral("90210"))}};
    QTest::newRow("puta without machine id is stored")
        << none
        << Steps{{puta(kKey, QStringLiteral("2"), QStringLiteral("10001")), 200, ok},
                 {geta(), 200, line(kKey, QStringLiteral("2"), QStringLiteral("10001"))}};
    QTest::newRow("geta of another zone gives nothing")
        << none
        << Steps{{puta(kKey, QStringLiteral("2"), QStringLiteral("10001"), QStringLiteral("7")), 200, ok},
                 {geta(QStringLiteral("Japan")), 200, ""},
                 {geta(QString()), 200, ""}};
    QTest::newRow("geta with the empty zone of a program never on auto refresh")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("7"), QString()), 200, ok},
                 {geta(QString()), 200, line(kKey, QStringLiteral("3"), QStringLiteral("1"))}};
    QTest::newRow("second report of one machine for one event refused")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {puta(kKey, QStringLiteral("5"), QStringLiteral("90210"), QStringLiteral("7")), 409, "already reported"},
                 {geta(), 200, line(kKey, QStringLiteral("3"), QStringLiteral("90210"))}};
    QTest::newRow("one machine reports two events")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {puta(kOtherKey, QStringLiteral("4"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {geta(), 200,
                  line(kOtherKey, QStringLiteral("4"), QStringLiteral("90210"))
                      + line(kKey, QStringLiteral("3"), QStringLiteral("90210"))}};
    QTest::newRow("two machines behind one address report one event")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {puta(kKey, QStringLiteral("5"), QStringLiteral("90210"), QStringLiteral("8")), 200, ok}};
    QTest::newRow("second report of one address without machine id refused")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210")), 200, ok},
                 {puta(kKey, QStringLiteral("5"), QStringLiteral("90211")), 409, "already reported"}};
    QTest::newRow("a shared address takes many reports without machine id")
        << QStringList{QStringLiteral("--shared-address")}
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210")), 200, ok},
                 {puta(kKey, QStringLiteral("5"), QStringLiteral("90211")), 200, ok}};
    QTest::newRow("puta, putb, putc")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {putb(QStringLiteral("7")), 200, ok},
                 {putc(QStringLiteral("7")), 200, ok}};
    QTest::newRow("puta, putb, putc as the program sends them, by address")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210")), 200, ok},
                 {putb(), 200, ok},
                 {putc(), 200, ok},
                 {putb(), 409, "no report waiting"},
                 {putc(), 409, "no report waiting"}};
    QTest::newRow("putb without a stored puta refused")
        << none << Steps{{putb(QStringLiteral("7")), 409, "no report waiting"}, {putb(), 409, "no report waiting"}};
    QTest::newRow("putb of another machine refused")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {putb(QStringLiteral("8")), 409, "no report waiting"}};
    QTest::newRow("putc before putb refused")
        << none
        << Steps{{puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("7")), 200, ok},
                 {putc(QStringLiteral("7")), 409, "no report waiting"}};
    QTest::newRow("version.txt")
        << none << Steps{{"/tremorlight/version.txt", 200, VendorProtocol::versionDigits().toUtf8()}};
    QTest::newRow("rate limit per address")
        << QStringList{QStringLiteral("--address-rate"), QStringLiteral("3")}
        << Steps{{whoson(), 200, "ok|0|0"}, {whoson(), 200, "ok|0|0"}, {setonline(1), 200, ok},
                 {whoson(), 429, "busy"}, {add(1), 429, "busy"}};
    QTest::newRow("rate limit per machine id")
        << QStringList{QStringLiteral("--machine-rate"), QStringLiteral("2"), QStringLiteral("--address-rate"),
                       QStringLiteral("0")}
        << Steps{{setonline(1), 200, ok}, {setonline(1), 200, ok}, {setonline(1), 429, "busy"},
                 {setonline(2), 200, ok}, {whoson(3), 200, "ok|2|0"}};
}

void CommunityServerTest::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(Steps, steps);
    CommunityProcess server;
    QVERIFY(startServer(server, arguments));
    for (const Step &step : steps) {
        const CommunityProcess::Reply reply = step.target.startsWith('/') ? server.get(step.target)
                                                                           : server.control(step.target);
        QCOMPARE(reply.body, step.body);
        QCOMPARE(reply.status, step.status);
    }
}

void CommunityServerTest::programReadsReplies()
{
    CommunityProcess server;
    QVERIFY(startServer(server));
    QCOMPARE(server.control(add(21)).status, 200);
    QCOMPARE(server.control(setonline(21)).status, 200);
    QCOMPARE(VendorProtocol::usersOnlineText(VendorProtocol::usersOnlineFields(
                 QString::fromUtf8(server.control(whoson(21)).body))),
             QStringLiteral("Users Online: 1/1"));

    // Two reports for one event and zip code, one for another zip code, one for another event.
    QCOMPARE(server.control(puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("21"))).body,
             "ok");
    QCOMPARE(server.control(puta(kKey, QStringLiteral("5"), QStringLiteral("90210"), QStringLiteral("22"))).body,
             "ok");
    QCOMPARE(server.control(puta(kKey, QStringLiteral("2"), QStringLiteral("10001"), QStringLiteral("23"))).body,
             "ok");
    QCOMPARE(server.control(puta(kOtherKey, QStringLiteral("9"), QStringLiteral("90210"), QStringLiteral("21"))).body,
             "ok");
    FeltSummary list;
    QVERIFY(VendorProtocol::readReports(QString::fromUtf8(server.control(geta()).body), kKey, list));
    QStringList rows;
    for (int r = 0; r < list.rows(); ++r)
        rows << list.cell(r, 0) + QLatin1Char(' ') + list.cell(r, 1) + QLatin1Char(' ') + list.cell(r, 2);
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("10001 2 1"), QStringLiteral("90210 4 2")}));

    for (const QByteArray &path : {QByteArray("/tremorlight/"), QByteArray("/products.html"), QByteArray("/support"),
                                   QByteArray("/tremorlight/products.html"), QByteArray("/tremorlight/support.html")}) {
        const CommunityProcess::Reply page = server.get(path);
        QCOMPARE(page.status, 200);
        QVERIFY2(page.body.contains("</html>"), path.constData());
    }
}

void CommunityServerTest::badInput_data()
{
    QTest::addColumn<QByteArray>("request"); // a control query, or a whole request when it ends in "\r\n\r\n"
    QTest::addColumn<int>("status");

    const QByteArray good = puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("9"));
    const auto strout = [](const QString &fields) {
        return ("cmd=puta&map=Z&strout=" + QUrl::toPercentEncoding(fields) + "&macid=9");
    };
    const auto answerRow = [](const QStringList &a) { return putb(QStringLiteral("1"), a); };
    QStringList tooFew = answers();
    tooFew.removeLast();
    QStringList badFlag = answers();
    badFlag[4] = QStringLiteral("2");
    QStringList badPosition = answers();
    badPosition[12] = QStringLiteral("6");
    QStringList injected = answers();
    injected[3] = QStringLiteral("a|b");

    QTest::newRow("empty query") << QByteArray() << 400;
    QTest::newRow("no command") << QByteArray("macid=1") << 400;
    QTest::newRow("unknown command") << QByteArray("cmd=drop&macid=1") << 400;
    QTest::newRow("pair without =") << QByteArray("cmd=add&macid") << 400;
    QTest::newRow("empty pair") << QByteArray("cmd=add&&macid=1") << 400;
    QTest::newRow("name used twice") << QByteArray("cmd=add&macid=1&macid=2") << 400;
    QTest::newRow("broken escape") << QByteArray("cmd=add&macid=%G1") << 400;
    QTest::newRow("cut escape") << QByteArray("cmd=add&macid=1%4") << 400;
    QTest::newRow("add without machine id") << QByteArray("cmd=add") << 400;
    QTest::newRow("machine id 0") << QByteArray("cmd=add&macid=0") << 400;
    QTest::newRow("machine id 1000000") << QByteArray("cmd=add&macid=1000000") << 400;
    QTest::newRow("machine id negative") << QByteArray("cmd=add&macid=-5") << 400;
    QTest::newRow("machine id leading zero") << QByteArray("cmd=add&macid=012") << 400;
    QTest::newRow("machine id huge") << QByteArray("cmd=add&macid=" + QByteArray(40, '9')) << 400;
    QTest::newRow("machine id SQL") << QByteArray("cmd=add&macid=1%3BDROP%20TABLE%20registrations") << 400;
    QTest::newRow("machine id quote") << QByteArray("cmd=add&macid=1'%20OR%20'1'='1") << 400;
    QTest::newRow("setonline without version") << QByteArray("cmd=setonline&macid=1") << 400;
    QTest::newRow("setonline dotted version") << QByteArray("cmd=setonline&macid=1&AppVersion=3.2.8") << 400;
    QTest::newRow("setonline huge version") << QByteArray("cmd=setonline&macid=1&AppVersion=" + QByteArray(30, '9'))
                                            << 400;
    QTest::newRow("whoson without machine id") << QByteArray("cmd=whoson&AppVersion=328") << 400;
    QTest::newRow("geta without zone") << QByteArray("cmd=geta") << 400;
    QTest::newRow("geta zone invalid UTF-8") << QByteArray("cmd=geta&map=Z%FF%FE") << 400;
    QTest::newRow("geta zone overlong UTF-8") << QByteArray("cmd=geta&map=%C0%AF") << 400;
    QTest::newRow("geta zone with a line feed") << QByteArray("cmd=geta&map=Z%0A") << 400;
    QTest::newRow("geta zone too long") << QByteArray("cmd=geta&map=" + QByteArray(65, 'Z')) << 400;
    QTest::newRow("puta without strout") << QByteArray("cmd=puta&map=Z&macid=9") << 400;
    QTest::newRow("puta without zone") << good.sliced(good.indexOf("&strout=")).prepend("cmd=puta") << 400;
    QTest::newRow("puta bad machine id") << QByteArray(good).replace("macid=9", "macid=x") << 400;
    QTest::newRow("puta six fields") << strout(QStringLiteral("328|K-1|30|3|0|1")) << 400;
    QTest::newRow("puta | injected in zip") << strout(QStringLiteral("328|K-1|30|3|0|1|90210|x")) << 400;
    QTest::newRow("puta | injected in key") << strout(QStringLiteral("328|K|1|30|3|0|1|90210")) << 400;
    QTest::newRow("puta empty key") << strout(QStringLiteral("328||30|3|0|1|90210")) << 400;
    QTest::newRow("puta key with a line feed") << strout(QStringLiteral("328|K\n1|30|3|0|1|90210")) << 400;
    QTest::newRow("puta key too long") << strout(QStringLiteral("328|%1|30|3|0|1|90210").arg(QString(201, 'K'))) << 400;
    QTest::newRow("puta version letters") << strout(QStringLiteral("v3|K-1|30|3|0|1|90210")) << 400;
    QTest::newRow("puta age 131") << strout(QStringLiteral("328|K-1|131|3|0|1|90210")) << 400;
    QTest::newRow("puta age negative") << strout(QStringLiteral("328|K-1|-1|3|0|1|90210")) << 400;
    QTest::newRow("puta age words") << strout(QStringLiteral("328|K-1|ten|3|0|1|90210")) << 400;
    QTest::newRow("puta score 13") << strout(QStringLiteral("328|K-1|30|13|0|1|90210")) << 400;
    QTest::newRow("puta score exponent") << strout(QStringLiteral("328|K-1|30|1e1|0|1|90210")) << 400;
    QTest::newRow("puta score NaN") << strout(QStringLiteral("328|K-1|30|nan|0|1|90210")) << 400;
    QTest::newRow("puta score empty") << strout(QStringLiteral("328|K-1|30||0|1|90210")) << 400;
    QTest::newRow("puta score huge") << strout(QStringLiteral("328|K-1|30|%1|0|1|90210").arg(QString(400, '9')))
                                     << 400;
    QTest::newRow("puta flag 2") << strout(QStringLiteral("328|K-1|30|3|2|1|90210")) << 400;
    QTest::newRow("puta zip 11 characters") << strout(QStringLiteral("328|K-1|30|3|0|1|12345678901")) << 400;
    QTest::newRow("puta zip markup") << strout(QStringLiteral("328|K-1|30|3|0|1|<b>")) << 400;
    QTest::newRow("puta zip SQL") << strout(QStringLiteral("328|K-1|30|3|0|1|1');--")) << 400;
    QTest::newRow("puta zip invalid UTF-8") << QByteArray("cmd=puta&map=Z&strout=328%7CK-1%7C30%7C3%7C0%7C1%7C%FF")
                                            << 400;
    QTest::newRow("putb too few answers") << answerRow(tooFew) << 400;
    QTest::newRow("putb flag 2") << answerRow(badFlag) << 400;
    QTest::newRow("putb list position 6") << answerRow(badPosition) << 400;
    QTest::newRow("putb | injected in an answer") << answerRow(injected) << 400;
    QTest::newRow("putc without zip") << putc(QStringLiteral("1")).replace("cmd=putc&zip=90210&", "cmd=putc&") << 400;
    QTest::newRow("query of 9 KB") << QByteArray("cmd=geta&map=" + QByteArray(9 * 1024, 'a')) << 414;
    QTest::newRow("query of 100 KB") << QByteArray("cmd=geta&map=" + QByteArray(100 * 1024, 'a')) << 414;
    QTest::newRow("POST") << QByteArray("POST /cgi-bin/tremorlight/control.pl?cmd=add&macid=3 HTTP/1.1\r\n"
                                        "Host: 127.0.0.1\r\nContent-Length: 0\r\n\r\n")
                          << 405;
    QTest::newRow("body of 8 KB") << QByteArray("GET /cgi-bin/tremorlight/control.pl?cmd=add&macid=3 HTTP/1.1\r\n"
                                                "Host: 127.0.0.1\r\nContent-Length: 8192\r\n\r\n")
                                         + QByteArray(8192, 'x')
                                  << 413;
    QTest::newRow("unknown path") << QByteArray("GET /cgi-bin/other.pl?cmd=add&macid=3 HTTP/1.1\r\n"
                                                "Host: 127.0.0.1\r\n\r\n")
                                  << 404;
}

void CommunityServerTest::badInput()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    CommunityProcess server;
    QVERIFY(startServer(server));
    // Something to leak, overwrite or delete.
    QCOMPARE(server.control(add(1)).body, "ok");
    QCOMPARE(server.control(setonline(1)).body, "ok");
    QCOMPARE(server.control(puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("1"),
                                 QStringLiteral("Z")))
                 .body,
             "ok");
    const QString before = contents(m_database);

    const CommunityProcess::Reply reply = request.contains("\r\n\r\n") ? server.send(request) : server.control(request);
    QCOMPARE(reply.status, status);
    QVERIFY(reply.body != "ok");
    QCOMPARE(contents(m_database), before);
    // Still answering, and with the same counts.
    QCOMPARE(server.control(whoson()).body, "ok|1|1");
}

void CommunityServerTest::schemaMigratedOnce()
{
    {
        CommunityProcess first;
        QVERIFY(startServer(first));
        QCOMPARE(first.control(add(4)).body, "ok");
    }
    // The same database again: no second migration, nothing lost.
    CommunityProcess second;
    QString error;
    QVERIFY2(second.start(m_database, {}, &error), qPrintable(error));
    QCOMPARE(second.control(whoson()).body, "ok|0|1");
    const QString dump = contents(m_database);
    QVERIFY2(dump.startsWith(QStringLiteral("schema_migrations\n1|")), qPrintable(dump));
    QCOMPARE(dump.count(QStringLiteral("\n1|")), 1);
}

void CommunityServerTest::oldRowsDeleted()
{
    {
        CommunityProcess first;
        QVERIFY(startServer(first));
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto report = [&](qint64 created, const char *key) {
        return QStringLiteral("INSERT INTO felt_reports (created_at, zone, app_version, event_key, age, score, "
                              "scared, at_school, zip, machine_id, client_hash, reporter) VALUES (%1, 'Z', 328, "
                              "'%2', '30', '3', 0, 0, '90210', 1, 'h', 'm1')")
            .arg(created)
            .arg(QLatin1String(key));
    };
    QVERIFY(execute(m_database,
                    {QStringLiteral("INSERT INTO presence VALUES (1, 328, %1)").arg(now - 2 * 24 * 3600),
                     QStringLiteral("INSERT INTO presence VALUES (2, 328, %1)").arg(now - 11 * 60),
                     QStringLiteral("INSERT INTO presence VALUES (3, 328, %1)").arg(now - 9 * 60),
                     report(now - 400 * 24 * 3600, "old"), report(now - 300 * 24 * 3600, "young"),
                     report(now - 40 * 24 * 3600, "recent")}));

    CommunityProcess second;
    QString error;
    QVERIFY2(second.start(m_database, {QStringLiteral("--report-retention-days"), QStringLiteral("100")}, &error),
             qPrintable(error));
    // Seen 9 minutes ago is on line, 11 minutes ago is not.
    QCOMPARE(second.control(whoson()).body, "ok|1|0");
    QCOMPARE(second.control("cmd=geta&map=Z").body, "328|recent||3|||90210\n");
    const QString dump = contents(m_database);
    QVERIFY2(!dump.contains(QStringLiteral("\n1|328|")), qPrintable(dump)); // a day old: deleted
    QVERIFY2(dump.contains(QStringLiteral("\n2|328|")), qPrintable(dump));
}

void CommunityServerTest::twoInstancesOneDatabase()
{
    CommunityProcess a;
    QVERIFY(startServer(a));
    CommunityProcess b;
    QString error;
    QVERIFY2(b.start(m_database, {}, &error), qPrintable(error));
    QCOMPARE(a.control(setonline(1)).body, "ok");
    QCOMPARE(b.control(setonline(2)).body, "ok");
    QCOMPARE(b.control(add(2)).body, "ok");
    QCOMPARE(a.control(whoson()).body, "ok|2|1");
    QCOMPARE(b.control(whoson()).body, "ok|2|1");
    // One report per machine and event across both.
    QCOMPARE(a.control(puta(kKey, QStringLiteral("3"), QStringLiteral("90210"), QStringLiteral("1"))).body, "ok");
    QCOMPARE(b.control(puta(kKey, QStringLiteral("4"), QStringLiteral("90210"), QStringLiteral("1"))).status, 409);
    QCOMPARE(b.control(putb(QStringLiteral("1"))).body, "ok");
}

void CommunityServerTest::versionFile()
{
    const QString path = m_dir.filePath(QStringLiteral("version.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("329\n");
    file.close();
    CommunityProcess server;
    QVERIFY(startServer(server, {QStringLiteral("--version-file"), path}));
    const CommunityProcess::Reply reply = server.get("/tremorlight/version.txt");
    QCOMPARE(reply.body, "329");
    QVERIFY(VendorProtocol::newerVersion(QStringLiteral("328"), QString::fromUtf8(reply.body)));
}

void CommunityServerTest::nothingPersonalInTheOutput()
{
    CommunityProcess server;
    QVERIFY(startServer(server));
    QStringList a = answers(QStringLiteral("K1A0B1"));
    a[2] = QStringLiteral("Quartzbrook Academy");
    a[3] = QStringLiteral("Glasses rattled loudly");
    QCOMPARE(server.control(puta(kKey, QStringLiteral("3"), QStringLiteral("K1A0B1"), QStringLiteral("77"))).body, "ok");
    QCOMPARE(server.control(putb(QStringLiteral("77"), a)).body, "ok");
    QCOMPARE(server.control(putc(QStringLiteral("77"), a)).body, "ok");
    // A refused report's age: seven digits, which no port number or time in the output can hold.
    QCOMPARE(server.control("cmd=puta&map=Z&strout=328%7CK%7C9876543%7C3%7C0%7C1%7CK1A0B1").status, 400);
    server.stop();
    const QByteArray output = server.output();
    QVERIFY(output.contains("listening on"));
    for (const char *personal : {"K1A0B1", "Quartzbrook", "Glasses", "9876543"})
        QVERIFY2(!output.contains(personal), personal);
}

void CommunityServerTest::defaultDatabaseInTheStateFolder()
{
    if (m_postgres)
        QSKIP("the default database is SQLite");
    QTemporaryDir state;
    QVERIFY(state.isValid());
    CommunityProcess server;
    QString error;
    QVERIFY2(server.start(QString(), {}, &error, {QStringLiteral("XDG_STATE_HOME=") + state.path()}),
             qPrintable(error));
    QCOMPARE(server.control(add(3)).body, "ok");
    QVERIFY(QFile::exists(state.filePath(QStringLiteral("tremorlight-community/community.sqlite"))));
}

void CommunityServerTest::databaseRestarted()
{
    if (!m_postgres)
        QSKIP("a PostgreSQL server restart");
    CommunityProcess server;
    QVERIFY(startServer(server));
    QCOMPARE(server.control(add(5)).body, "ok");
    QCOMPARE(server.control(whoson()).body, "ok|0|1");
    QString error;
    QVERIFY2(m_cluster.restart(&error), qPrintable(error));
    // The server's connection was dropped: it opens a new one and goes on.
    QCOMPARE(server.control(setonline(5)).body, "ok");
    QCOMPARE(server.control(whoson()).body, "ok|1|1");
}

void CommunityServerTest::tls()
{
    if (m_postgres)
        QSKIP("TLS does not depend on the database");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QFAIL("openssl is missing (scripts/deps.sh test installs it)");
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert});
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);
    CommunityProcess server;
    QVERIFY(startServer(server, {QStringLiteral("--certificate"), cert, QStringLiteral("--key"), key}));

    // A client that trusts only this certificate, and checks it as usual.
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslCertificate::fromPath(cert));
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    QVERIFY2(socket.waitForEncrypted(20000), qPrintable(socket.errorString()));
    socket.write("GET /cgi-bin/tremorlight/control.pl?" + whoson() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Connection: close\r\n\r\n");
    QByteArray reply;
    QDeadlineTimer deadline(20000);
    while (!reply.endsWith("ok|0|0") && !deadline.hasExpired() && socket.waitForReadyRead(1000))
        reply += socket.readAll();
    reply += socket.readAll();
    QVERIFY2(reply.startsWith("HTTP/1.1 200"), reply.constData());
    QVERIFY2(reply.endsWith("\r\n\r\nok|0|0"), reply.constData());
    // Plain HTTP on the TLS port gets no answer.
    QCOMPARE(server.control(whoson()).status, 0);
}

QTEST_GUILESS_MAIN(CommunityServerTest)
#include "tst_community_server.moc"
