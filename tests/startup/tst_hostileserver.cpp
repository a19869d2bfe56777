#include "GzipPieces.h"
#include "HttpTestServer.h"
#include "platform/NetworkTransfer.h"

#include <QtTest>

// The download control against servers that answer wrongly, by mistake or on purpose: every such answer is a
// failed transfer with its reason, never a page.
class TestHostileServer : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestHostileServer::answers_data()
{
    using R = HttpTestServer::Reply;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers"); // "{self}" and "{other}" stand for the two servers' bases
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of lastError() when the transfer fails
    const QByteArray gzip = "Content-Encoding: gzip\r\n";
    QTest::newRow("corrupt gzip") << 200 << gzip << QByteArray("this is no gzip stream, only text") << int(R::Normal)
                                  << false << "" << "could not be unpacked";
    // 64 KiB that inflate to 64 MiB.
    QTest::newRow("gzip bomb") << 200 << gzip << GzipPieces::zeros(64 * 1024 * 1024) << int(R::Normal) << false << ""
                               << "could not be unpacked";
    QTest::newRow("endless chunked body") << 200 << QByteArray() << QByteArray() << int(R::Endless) << false << ""
                                          << "larger than 16 MiB";
    QTest::newRow("redirect without an address") << 302 << QByteArray() << QByteArray("moved") << int(R::Normal)
                                                 << false << "" << "HTTP 302";
    QTest::newRow("server error, empty body") << 503 << QByteArray() << QByteArray() << int(R::Normal) << false << ""
                                              << "the server answered HTTP 503";
    QTest::newRow("not found page") << 404 << QByteArray() << QByteArray("<h1>Not Found</h1>") << int(R::Normal)
                                    << false << "" << "the server answered HTTP 404";
    QTest::newRow("not modified, never asked") << 304 << QByteArray() << QByteArray() << int(R::Normal) << false << ""
                                               << "the server answered HTTP 304";
    // What the fixes must leave alone.
    QTest::newRow("event service, no events") << 204 << QByteArray() << QByteArray() << int(R::Normal) << true << ""
                                              << "";
    QTest::newRow("gzip page") << 200 << gzip << GzipPieces::zeros(4096) << int(R::Normal) << true
                               << QString(4096, QChar(0)) << "";
}

void TestHostileServer::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, mode);
    HttpTestServer server;
    QVERIFY(server.start());
    // Another host that would answer, and must hear nothing.
    HttpTestServer other;
    QVERIFY(other.start(QHostAddress(QStringLiteral("127.0.0.2"))));
    other.route("/page.html", HttpTestServer::Reply{200, "<html>elsewhere</html>"});
    server.route("/moved.html", HttpTestServer::Reply{200, "<html>moved</html>"});
    HttpTestServer::Reply reply{status, body};
    reply.mode = HttpTestServer::Reply::Mode(mode);
    reply.headers = headers.replace("{self}", server.base().toLatin1()).replace("{other}", other.base().toLatin1());
    server.route("/page.html", reply);

    NetworkTransfer inet(20000);
    const std::optional<QString> result = inet.OpenURL(server.base() + "/page.html?macid=123456");
    QFETCH(bool, ok);
    QVERIFY2(result.has_value() == ok, qPrintable(result ? "got a page of " + QString::number(result->size())
                                                         : "failed: " + inet.lastError()));
    if (result) {
        QTEST(*result, "text");
        QVERIFY(inet.lastError().isEmpty());
        // The page's own status, not the redirect's: an empty body means "no events" only on 200 and 204.
        QCOMPARE(inet.lastStatus(), status == 204 ? 204 : 200);
    } else {
        QFETCH(QString, reason);
        QVERIFY2(inet.lastError().contains(reason), qPrintable(inet.lastError()));
    }
    QVERIFY(!inet.StillExecuting());
    QCOMPARE(other.targets(), QList<QByteArray>{});
}

QTEST_GUILESS_MAIN(TestHostileServer)
#include "tst_hostileserver.moc"
