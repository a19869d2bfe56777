/*
 * Runs one download per case against a scripted loopback server and checks the status and the
 * Retry-After header that the control reports. The same object then makes a transfer that fails,
 * which shows whether anything of the first answer is left over.
 */
#include "ScriptedServer.h"

#include "platform/NetworkTransfer.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

// The transfer control against a loopback server that answers as the test scripts it.
class NetworkTransferTest : public QObject
{
    Q_OBJECT
private slots:
    void statusAndHeaders_data();
    void statusAndHeaders();
};

void NetworkTransferTest::statusAndHeaders_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::newRow("page") << 200 << QByteArray() << QByteArray();
    QTest::newRow("busy server, seconds") << 503 << QByteArray("Retry-After: 120\r\n") << QByteArray("120");
    // The name goes out in lower case but is asked for as "Retry-After", so the lookup has to
    // ignore case.
    QTest::newRow("too many requests, date")
        << 429 << QByteArray("retry-after: Wed, 18 Jul 2007 14:40:05 GMT\r\n")
        << QByteArray("Wed, 18 Jul 2007 14:40:05 GMT");
    // A header the server did not send reads as an empty array.
    QTest::newRow("not found") << 404 << QByteArray("X-Other: 1\r\n") << QByteArray();
}

void NetworkTransferTest::statusAndHeaders()
{
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    ScriptedServer server;
    QVERIFY(server.start());
    // The responder refers to status and headers, which are declared before the server and so
    // outlive it.
    server.setResponder([&](QTcpSocket *socket, const QByteArray &) {
        ScriptedServer::reply(socket, status, "<html>answer</html>", headers);
    });
    NetworkTransfer inet(5000);
    QCOMPARE(inet.OpenURL(server.base() + QStringLiteral("/page.html")).value_or(QString()),
             QStringLiteral("<html>answer</html>"));
    QCOMPARE(inet.lastStatus(), status);
    QTEST(inet.lastHeader("Retry-After"), "retryAfter");

    // A transfer that fails leaves no status and no headers of an earlier one.
    QVERIFY(!inet.OpenURL(QStringLiteral("http://")).has_value());
    QCOMPARE(inet.lastStatus(), 0);
    QCOMPARE(inet.lastHeader("Retry-After"), QByteArray());
}

QTEST_GUILESS_MAIN(NetworkTransferTest)
#include "tst_networktransfer.moc"
