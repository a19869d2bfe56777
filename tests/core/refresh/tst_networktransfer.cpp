#include "ScriptedServer.h"
#include "TransferWait.h"

#include "platform/NetworkTransfer.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

// The downloader against a loopback server that answers as the test scripts it.
class NetworkTransferTest : public QObject
{
    Q_OBJECT
private slots:
    void quitDuringDownload_data();
    void quitDuringDownload();
    void statusAndHeaders_data();
    void statusAndHeaders();
};

void NetworkTransferTest::quitDuringDownload_data()
{
    QTest::addColumn<int>("exitCode");
    // Quit is what the program's exit does; exit with a code ends every loop the same way.
    QTest::newRow("application quits") << -1;
    QTest::newRow("application exits with a code") << 3;
}

// The server sends the first half of a page and then says nothing; the program ends its event loop while the
// download runs. What came in is no page: no answer is handed on, and ending the download afterwards fails it.
void NetworkTransferTest::quitDuringDownload()
{
    QFETCH(int, exitCode);
    ScriptedServer server;
    QVERIFY(server.start());
    server.setResponder([](QTcpSocket *socket, const QByteArray &) {
        socket->write(ScriptedServer::answer(200, "<html>first half of the events", QByteArray(), 4000));
    });
    NetworkTransfer inet(5000);
    QSignalSpy finished(&inet, &Transfer::finished);
    bool halfSeen = false;
    // The download runs inside the application's loop, as in the program.
    QTimer::singleShot(0, this, [&] {
        QVERIFY(inet.get(server.base() + QStringLiteral("/page.html")));
        auto *reply = inet.findChild<QNetworkReply *>();
        QVERIFY(reply);
        connect(reply, &QNetworkReply::readyRead, this, [&halfSeen, exitCode] {
            halfSeen = true;
            if (exitCode < 0)
                QCoreApplication::quit();
            else
                QCoreApplication::exit(exitCode);
        });
    });
    // A limit of its own, should the first bytes never come.
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), exitCode < 0 ? 0 : exitCode);
    QVERIFY(halfSeen);
    QCOMPARE(finished.size(), 0);
    QVERIFY(inet.busy());
    inet.cancel();
    QVERIFY(finished.wait(5000));
    const auto result = finished.first().first().value<TransferResult>();
    QVERIFY2(!result.ok(), qPrintable(QStringLiteral("got: ") + result.body.value_or(QString())));
    QVERIFY(!result.error.isEmpty());
    QVERIFY(!inet.busy());
}

void NetworkTransferTest::statusAndHeaders_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::newRow("page") << 200 << QByteArray() << QByteArray();
    QTest::newRow("busy server, seconds") << 503 << QByteArray("Retry-After: 120\r\n") << QByteArray("120");
    QTest::newRow("too many requests, date")
        << 429 << QByteArray("retry-after: Wed, 18 Jul 2007 14:40:05 GMT\r\n")
        << QByteArray("Wed, 18 Jul 2007 14:40:05 GMT");
    QTest::newRow("not found") << 404 << QByteArray("X-Other: 1\r\n") << QByteArray();
}

void NetworkTransferTest::statusAndHeaders()
{
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    ScriptedServer server;
    QVERIFY(server.start());
    server.setResponder([&](QTcpSocket *socket, const QByteArray &) {
        ScriptedServer::reply(socket, status, "<html>answer</html>", headers);
    });
    NetworkTransfer inet(5000);
    const std::optional<QString> page = TransferWait::page(inet, server.base() + QStringLiteral("/page.html"));
    // Only a 2xx answer is a page; the status and headers of any other stay for the caller to read.
    if (status == 200)
        QCOMPARE(page.value_or(QString()), QStringLiteral("<html>answer</html>"));
    else
        QVERIFY2(!page.has_value(), qPrintable(page.value_or(QString())));
    QCOMPARE(inet.lastStatus(), status);
    QTEST(inet.lastHeader("Retry-After"), "retryAfter");

    // A transfer that fails leaves no status and no headers of an earlier one.
    QVERIFY(!TransferWait::page(inet, QStringLiteral("http://")).has_value());
    QCOMPARE(inet.lastStatus(), 0);
    QCOMPARE(inet.lastHeader("Retry-After"), QByteArray());
}

QTEST_GUILESS_MAIN(NetworkTransferTest)
#include "tst_networktransfer.moc"
