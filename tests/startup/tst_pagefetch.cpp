/*
 * Tests page downloads on two levels. The waiting and fetching helpers run against FakeTransfer,
 * whose counters show how often they asked and when they cancelled. NetworkTransfer runs against
 * an HttpTestServer on loopback, with short deadlines so that a silent server costs well under a
 * second. The tests that start a server build a fresh one and a fresh transfer, so no state passes
 * from one to the next.
 */
#include "FakeTransfer.h"
#include "HttpTestServer.h"
#include "feeds/PageFetch.h"
#include "platform/NetworkTransfer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestPageFetch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slot ending in _data first and then the slot of the same name once for each
    // row it made; QFETCH and QTEST find the columns by name, so the names must match.
    void waitForTransfer_data();
    void waitForTransfer();
    void openUrl_data();
    void openUrl();
    void connectionRefused();
    void eventsKeepRunningWhileWaiting();
    void oneTransferAtATime();
    void decodeBody_data();
    void decodeBody();
    void fetchPageIsEmptyOnFailure();
};

void TestPageFetch::waitForTransfer_data()
{
    QTest::addColumn<int>("busyAnswers");
    // The answer WaitForTransfer must give: true once the transfer has gone idle, false if it gave
    // up.
    QTest::addColumn<bool>("idle");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QList<int>>("cancels");
    QTest::newRow("idle") << 0 << true << 1 << QList<int>{};
    // Three busy answers and the idle one that ends the wait make 4 questions.
    QTest::newRow("busy then idle") << 3 << true << 4 << QList<int>{};
    // Questions 1 to 20 hear "busy", the cancel comes after the 20th, and the 21st finds the
    // transfer idle, which still counts as success.
    QTest::newRow("idle right after the cancel") << 20 << true << 21 << QList<int>{20};
    // A transfer that ignores the cancel is asked twice more, 22 times in all, and is cancelled
    // only once.
    QTest::newRow("stays busy") << -1 << false << 22 << QList<int>{20};
}

void TestPageFetch::waitForTransfer()
{
    QFETCH(int, busyAnswers);
    FakeTransfer inet;
    inet.busyAnswers = busyAnswers;
    QTEST(PageFetch::WaitForTransfer(inet), "idle");
    QTEST(inet.questions, "questions");
    QTEST(inet.cancelsAtQuestion, "cancels");
}

void TestPageFetch::openUrl_data()
{
    using R = HttpTestServer::Reply;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The mode travels as an int, so the enum needs no metatype of its own; openUrl() casts it
    // back.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("page") << 200 << QByteArray("<html>events</html>") << int(R::Normal) << true << "<html>events</html>";
    QTest::newRow("empty body") << 200 << QByteArray() << int(R::Normal) << true << "";
    // An HTTP error status is still a successful transfer: the caller gets the error page's text.
    // Only a transfer that breaks, stalls or grows too large yields no value.
    QTest::newRow("not found page") << 404 << QByteArray("<h1>Not Found</h1>") << int(R::Normal) << true
                                    << "<h1>Not Found</h1>";
    QTest::newRow("server error page") << 500 << QByteArray("oops") << int(R::Normal) << true << "oops";
    QTest::newRow("hang past the deadline") << 200 << QByteArray() << int(R::Hang) << false << "";
    QTest::newRow("connection reset") << 200 << QByteArray() << int(R::Reset) << false << "";
    QTest::newRow("closed without a word") << 200 << QByteArray() << int(R::CloseEmpty) << false << "";
    // One byte above the limit must fail the whole transfer rather than return a cut-off page.
    QTest::newRow("over 16 MiB") << 200 << QByteArray(NetworkTransfer::kMaxBody + 1, 'x') << int(R::Normal) << false
                                 << "";
}

void TestPageFetch::openUrl()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, mode);
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Reply reply{status, body};
    reply.mode = HttpTestServer::Reply::Mode(mode);
    server.route("/page.html", reply);
    // The 700 ms deadline is what ends the Hang row.
    NetworkTransfer inet(700);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> result = inet.OpenURL(server.base() + "/page.html");
    QTEST(result.has_value(), "ok");
    // The text is compared only when there is one; a failure must leave an error message instead.
    if (result)
        QTEST(*result, "text");
    else
        QVERIFY(!inet.lastError().isEmpty());
    // Whatever the outcome, the control must be idle again when OpenURL returns.
    QVERIFY(!inet.StillExecuting());
    QVERIFY(clock.elapsed() < 10000);
}

void TestPageFetch::connectionRefused()
{
    quint16 port = 0;
    {
        // The server lives just long enough to be given a port; leaving the block closes it, so
        // nothing should be listening there when the transfer connects.
        HttpTestServer gone;
        QVERIFY(gone.start());
        port = gone.port();
    }
    NetworkTransfer inet(5000);
    QVERIFY(!inet.OpenURL(QStringLiteral("http://127.0.0.1:%1/").arg(port)).has_value());
    // These addresses must fail on their own: an empty one, one without a host, and a scheme that
    // would read a local file.
    QVERIFY(!inet.OpenURL(QString()).has_value());
    QVERIFY(!inet.OpenURL(QStringLiteral("http:///nohost")).has_value());
    QVERIFY(!inet.OpenURL(QStringLiteral("file:///etc/passwd")).has_value());
}

void TestPageFetch::eventsKeepRunningWhileWaiting()
{
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Reply hang;
    hang.mode = HttpTestServer::Reply::Hang;
    server.route("/slow", hang);
    NetworkTransfer inet(600);
    int ticks = 0;
    bool busySeen = false;
    QTimer timer;
    // The timer can fire during OpenURL only if the wait runs an event loop. At 20 ms a tick, the
    // 600 ms deadline leaves room for about 30 ticks, so asking for 5 tolerates a slow machine.
    connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        busySeen = busySeen || inet.StillExecuting();
    });
    timer.start(20);
    QVERIFY(!inet.OpenURL(server.base() + "/slow").has_value());
    QVERIFY(ticks >= 5);
    QVERIFY(busySeen);
}

void TestPageFetch::oneTransferAtATime()
{
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Reply hang;
    hang.mode = HttpTestServer::Reply::Hang;
    server.route("/slow", hang);
    server.route("/fast", HttpTestServer::Reply{200, "fast"});
    NetworkTransfer inet(3000);
    // Starts with a value, so the later check for no value also fails if the inner call never ran.
    std::optional<QString> inner = QStringLiteral("not run");
    bool cancelled = false;
    // Fires inside the outer OpenURL, so the second request arrives while the first is under way.
    // The refusal must leave the first one running, and Cancel then ends it.
    QTimer::singleShot(100, [&] {
        inner = inet.OpenURL(server.base() + "/fast"); // refused: the control is busy
        inet.Cancel();
        cancelled = true;
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!inet.OpenURL(server.base() + "/slow").has_value());
    QVERIFY(cancelled);
    QVERIFY(!inner.has_value());
    // Staying below the 3000 ms deadline shows that Cancel ended the wait and not the timeout.
    QVERIFY(clock.elapsed() < 2500);
    // The same control must work again after a refusal and a cancel.
    QCOMPARE(inet.OpenURL(server.base() + "/fast").value_or(QString()), QStringLiteral("fast"));
}

void TestPageFetch::decodeBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");
    // The literal is split after the escape because "e" is a hex digit and would otherwise be read
    // as part of it.
    QTest::newRow("declared latin-1") << QByteArray("Mayag\xfc" "ez") << QByteArray("text/html; charset=ISO-8859-1")
                                      << QString::fromUtf8("Mayagüez");
    QTest::newRow("declared utf-8 quoted") << QByteArray("Mayag\xc3\xbc" "ez") << QByteArray("text/html; charset=\"utf-8\"")
                                           << QString::fromUtf8("Mayagüez");
    QTest::newRow("undeclared valid utf-8") << QByteArray("Mayag\xc3\xbc" "ez") << QByteArray("text/html")
                                            << QString::fromUtf8("Mayagüez");
    // A lone 0xFC byte is not valid UTF-8, so without a declared charset the text must be read as
    // Latin-1.
    QTest::newRow("undeclared latin-1") << QByteArray("Mayag\xfc" "ez") << QByteArray() << QString::fromUtf8("Mayagüez");
    QTest::newRow("unknown charset falls back") << QByteArray("plain") << QByteArray("text/html; charset=klingon")
                                                << "plain";
}

void TestPageFetch::decodeBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QTEST(NetworkTransfer::decodeBody(body, contentType), "text");
}

void TestPageFetch::fetchPageIsEmptyOnFailure()
{
    FakeTransfer inet;
    inet.pages.insert("http://h/a", "A");
    QCOMPARE(PageFetch::FetchPage(inet, "http://h/a"), QStringLiteral("A"));
    QCOMPARE(PageFetch::FetchPage(inet, "http://h/missing"), QString());
    // From here the transfer never goes idle, so even a page that is in the table must come back
    // empty.
    inet.busyAnswers = -1;
    inet.questions = 0;
    QCOMPARE(PageFetch::FetchPage(inet, "http://h/a"), QString());
    // Still 2 requests: the third call gave up waiting before it asked for its page.
    QCOMPARE(inet.requests.size(), 2);
}

QTEST_GUILESS_MAIN(TestPageFetch)
#include "tst_pagefetch.moc"
