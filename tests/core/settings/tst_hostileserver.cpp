#include "GzipPieces.h"
#include "HttpTestServer.h"
#include "TransferWait.h"
#include "platform/NetworkTransfer.h"

#include <QUrl>
#include <QtTest>

// The downloader against servers that answer wrongly, by mistake or on purpose: every such answer is a
// failed transfer with its reason, never a page.
class TestHostileServer : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void redirectRule_data();
    void redirectRule();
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
    QTest::newRow("redirect to another host") << 302 << QByteArray("Location: {other}/page.html\r\n") << QByteArray()
                                              << int(R::Normal) << false << ""
                                              << "redirected to another host: 127.0.0.2";
    QTest::newRow("redirect to file") << 302 << QByteArray("Location: file:///etc/hostname\r\n") << QByteArray()
                                      << int(R::Normal) << false << "" << "redirected to another protocol: file";
    QTest::newRow("redirect to ftp") << 301 << QByteArray("Location: ftp://127.0.0.1/page.html\r\n") << QByteArray()
                                     << int(R::Normal) << false << "" << "redirected to another protocol: ftp";
    QTest::newRow("chain that ends on another host") << 302 << QByteArray("Location: /away.html\r\n") << QByteArray()
                                                     << int(R::Normal) << false << ""
                                                     << "redirected to another host: 127.0.0.2";
    QTest::newRow("redirect loop") << 302 << QByteArray("Location: /page.html\r\n") << QByteArray() << int(R::Normal)
                                   << false << "" << "redirected too many times";
    QTest::newRow("redirect without an address") << 302 << QByteArray() << QByteArray("moved") << int(R::Normal)
                                                 << false << "" << "HTTP 302";
    QTest::newRow("server error, empty body") << 503 << QByteArray() << QByteArray() << int(R::Normal) << false << ""
                                              << "the server answered HTTP 503";
    QTest::newRow("not found page") << 404 << QByteArray() << QByteArray("<h1>Not Found</h1>") << int(R::Normal)
                                    << false << "" << "the server answered HTTP 404";
    QTest::newRow("not modified, never asked") << 304 << QByteArray() << QByteArray() << int(R::Normal) << false << ""
                                               << "the server answered HTTP 304";
    // What the fixes must leave alone.
    QTest::newRow("redirect on the same host") << 302 << QByteArray("Location: {self}/moved.html\r\n") << QByteArray()
                                               << int(R::Normal) << true << "<html>moved</html>" << "";
    QTest::newRow("relative redirect") << 301 << QByteArray("Location: /moved.html\r\n") << QByteArray()
                                       << int(R::Normal) << true << "<html>moved</html>" << "";
    QTest::newRow("chain of redirects on the same host") << 303 << QByteArray("Location: /hop1.html\r\n")
                                                         << QByteArray() << int(R::Normal) << true
                                                         << "<html>moved</html>" << "";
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
    // Further steps of a chain of redirects.
    const auto redirect = [](int status, const QByteArray &to) {
        HttpTestServer::Reply hop{status, QByteArray()};
        hop.headers = "Location: " + to + "\r\n";
        return hop;
    };
    server.route("/hop1.html", redirect(307, "/hop2.html"));
    server.route("/hop2.html", redirect(308, server.base().toLatin1() + "/moved.html"));
    server.route("/away.html", redirect(302, other.base().toLatin1() + "/page.html"));
    HttpTestServer::Reply reply{status, body};
    reply.mode = HttpTestServer::Reply::Mode(mode);
    reply.headers = headers.replace("{self}", server.base().toLatin1()).replace("{other}", other.base().toLatin1());
    server.route("/page.html", reply);

    NetworkTransfer inet(20000);
    const std::optional<QString> result = TransferWait::page(inet, server.base() + "/page.html?macid=123456");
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
    QVERIFY(!inet.busy());
    QCOMPARE(other.targets(), QList<QByteArray>{});
}

void TestHostileServer::redirectRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("refusal"); // empty: followed
    QTest::newRow("http to https, same host") << "http://a.example/p" << "https://a.example/q" << "";
    QTest::newRow("https to https, same host") << "https://a.example/p" << "https://a.example/q?x=1" << "";
    QTest::newRow("http to http, same host") << "http://a.example/p" << "http://a.example/q" << "";
    QTest::newRow("same host, another port") << "http://a.example/p" << "https://a.example:8443/q" << "";
    QTest::newRow("same host, other case") << "http://a.example/p" << "https://A.Example/q" << "";
    QTest::newRow("https to http") << "https://a.example/p" << "http://a.example/p"
                                   << "redirected from https to http";
    QTest::newRow("another host") << "https://a.example/p" << "https://evil.example/p"
                                  << "redirected to another host: evil.example";
    QTest::newRow("a subdomain is another host") << "https://a.example/p" << "https://www.a.example/p"
                                                 << "redirected to another host: www.a.example";
    QTest::newRow("file") << "http://a.example/p" << "file:///etc/passwd" << "redirected to another protocol: file";
    QTest::newRow("ftp") << "https://a.example/p" << "ftp://a.example/p" << "redirected to another protocol: ftp";
    QTest::newRow("no host") << "http://a.example/p" << "http:///p" << "redirected to another host: (none)";
}

void TestHostileServer::redirectRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QTEST(NetworkTransfer::redirectRefusal(QUrl(from), QUrl(to)), "refusal");
}

QTEST_GUILESS_MAIN(TestHostileServer)
#include "tst_hostileserver.moc"
