#include "Await.h"
#include "FakeTransfer.h"
#include "HttpTestServer.h"
#include "TransferWait.h"
#include "core/online/PageFetch.h"
#include "platform/NetworkTransfer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestPageFetch : public QObject
{
    Q_OBJECT
private slots:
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
    QTest::addColumn<bool>("idle");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QList<int>>("cancels");
    QTest::newRow("idle") << 0 << true << 1 << QList<int>{};
    QTest::newRow("busy then idle") << 3 << true << 4 << QList<int>{};
    QTest::newRow("idle right after the cancel") << 20 << true << 21 << QList<int>{20};
    QTest::newRow("stays busy") << -1 << false << 22 << QList<int>{20};
}

void TestPageFetch::waitForTransfer()
{
    QFETCH(int, busyAnswers);
    FakeTransfer inet;
    inet.busyAnswers = busyAnswers;
    QObject context;
    Await<bool> idle;
    PageFetch::whenIdle(inet, &context, idle.done());
    // The answer comes from the event loop, one turn for each question.
    QCOMPARE(inet.questions, 0);
    QVERIFY(idle.wait());
    QTEST(idle.value(), "idle");
    QCOMPARE(idle.calls(), 1);
    QTEST(inet.questions, "questions");
    QTEST(inet.cancelsAtQuestion, "cancels");
}

void TestPageFetch::openUrl_data()
{
    using R = HttpTestServer::Reply;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("page") << 200 << QByteArray("<html>events</html>") << int(R::Normal) << true << "<html>events</html>";
    QTest::newRow("empty body") << 200 << QByteArray() << int(R::Normal) << true << "";
    // An error page is no page: the transfer fails, with the status kept for the caller.
    QTest::newRow("not found page") << 404 << QByteArray("<h1>Not Found</h1>") << int(R::Normal) << false << "";
    QTest::newRow("server error page") << 500 << QByteArray("oops") << int(R::Normal) << false << "";
    QTest::newRow("hang past the deadline") << 200 << QByteArray() << int(R::Hang) << false << "";
    QTest::newRow("connection reset") << 200 << QByteArray() << int(R::Reset) << false << "";
    QTest::newRow("closed without a word") << 200 << QByteArray() << int(R::CloseEmpty) << false << "";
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
    NetworkTransfer inet(700);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> result = TransferWait::page(inet, server.base() + "/page.html");
    QTEST(result.has_value(), "ok");
    if (result)
        QTEST(*result, "text");
    else
        QVERIFY(!inet.lastError().isEmpty());
    if (mode == int(HttpTestServer::Reply::Normal))
        QCOMPARE(inet.lastStatus(), status);
    QVERIFY(!inet.busy());
    QVERIFY(clock.elapsed() < 10000);
}

void TestPageFetch::connectionRefused()
{
    quint16 port = 0;
    {
        HttpTestServer gone;
        QVERIFY(gone.start());
        port = gone.port();
    }
    NetworkTransfer inet(5000);
    QVERIFY(!TransferWait::page(inet, QStringLiteral("http://127.0.0.1:%1/").arg(port)).has_value());
    QVERIFY(!TransferWait::page(inet, QString()).has_value());
    QVERIFY(!TransferWait::page(inet, QStringLiteral("http:///nohost")).has_value());
    QVERIFY(!TransferWait::page(inet, QStringLiteral("file:///etc/passwd")).has_value());
}

// The download returns at once and answers later: timers keep ticking while it waits.
void TestPageFetch::eventsKeepRunningWhileWaiting()
{
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Reply hang;
    hang.mode = HttpTestServer::Reply::Hang;
    server.route("/slow", hang);
    NetworkTransfer inet(600);
    QSignalSpy finished(&inet, &Transfer::finished);
    int ticks = 0;
    bool busySeen = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        busySeen = busySeen || inet.busy();
    });
    timer.start(20);
    QVERIFY(inet.get(server.base() + "/slow"));
    QVERIFY(inet.busy());
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(10000));
    QVERIFY(!finished.first().first().value<TransferResult>().ok());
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
    QSignalSpy finished(&inet, &Transfer::finished);
    bool innerStarted = true;
    bool cancelled = false;
    QTimer::singleShot(100, [&] {
        innerStarted = inet.get(server.base() + "/fast"); // refused: the downloader is busy
        inet.cancel();
        cancelled = true;
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(inet.get(server.base() + "/slow"));
    QVERIFY(finished.wait(10000));
    QVERIFY(cancelled);
    QVERIFY(!innerStarted);
    // One answer, the cancelled one.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!finished.first().first().value<TransferResult>().ok());
    QVERIFY(clock.elapsed() < 2500);
    QCOMPARE(TransferWait::page(inet, server.base() + "/fast").value_or(QString()), QStringLiteral("fast"));
}

void TestPageFetch::decodeBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");
    QTest::newRow("declared latin-1") << QByteArray("Mayag\xfc" "ez") << QByteArray("text/html; charset=ISO-8859-1")
                                      << QString::fromUtf8("Mayagüez");
    QTest::newRow("declared utf-8 quoted") << QByteArray("Mayag\xc3\xbc" "ez") << QByteArray("text/html; charset=\"utf-8\"")
                                           << QString::fromUtf8("Mayagüez");
    QTest::newRow("undeclared valid utf-8") << QByteArray("Mayag\xc3\xbc" "ez") << QByteArray("text/html")
                                            << QString::fromUtf8("Mayagüez");
    QTest::newRow("undeclared latin-1") << QByteArray("Mayag\xfc" "ez") << QByteArray() << QString::fromUtf8("Mayagüez");
    QTest::newRow("unknown charset falls back") << QByteArray("plain") << QByteArray("text/html; charset=klingon")
                                                << "plain";
    // The 2007 pages were written on Windows: curly quotes, dashes and the euro sign sit in 0x80..0x9F.
    const QString quoted = QString::fromUtf8("It\u2019s \u201cbig\u201d \u2013 \u20ac5\u2026");
    const QByteArray cp1252("It\x92s \x93" "big\x94 \x96 \x80" "5\x85");
    QTest::newRow("undeclared windows-1252") << cp1252 << QByteArray("text/html") << quoted;
    QTest::newRow("undeclared, no header") << cp1252 << QByteArray() << quoted;
    // Bytes the code page leaves unassigned keep their own code.
    QTest::newRow("undeclared unassigned bytes") << QByteArray("\x81\x8d\x8f\x90\x9d") << QByteArray()
                                                 << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d");
    // Web pages that say Latin-1 or ASCII mean the Windows code page.
    QTest::newRow("declared latin-1 with quotes") << cp1252 << QByteArray("text/html; charset=iso-8859-1") << quoted;
    QTest::newRow("declared us-ascii with quotes") << cp1252 << QByteArray("text/html; charset=US-ASCII") << quoted;
    QTest::newRow("declared windows-1252") << cp1252 << QByteArray("text/html;charset=windows-1252") << quoted;
    // A page's own declaration counts when the header has none.
    const QByteArray head = "<html><head><title>x</title>";
    QTest::newRow("meta windows-1252 over a utf-8 guess")
        << QByteArray(head + "<meta charset=\"windows-1252\"></head>\xc3\xa9") << QByteArray("text/html")
        << QString::fromUtf8("<html><head><title>x</title><meta charset=\"windows-1252\"></head>\u00c3\u00a9");
    QTest::newRow("meta http-equiv koi8-r")
        << QByteArray(head + "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">\xf0") << QByteArray()
        << QString::fromUtf8("<html><head><title>x</title><META HTTP-EQUIV=\"Content-Type\" "
                             "CONTENT=\"text/html; charset=koi8-r\">\u041f");
    QTest::newRow("meta charset unquoted latin-1")
        << QByteArray("<meta charset=ISO-8859-1>It\x92s") << QByteArray()
        << QString::fromUtf8("<meta charset=ISO-8859-1>It\u2019s");
    QTest::newRow("header wins over meta")
        << QByteArray("<meta charset=\"koi8-r\">\xfc") << QByteArray("text/html; charset=iso-8859-1")
        << QString::fromUtf8("<meta charset=\"koi8-r\">\u00fc");
    QTest::newRow("unknown meta charset falls back")
        << QByteArray("<meta charset=\"klingon\">It\x92s") << QByteArray()
        << QString::fromUtf8("<meta charset=\"klingon\">It\u2019s");
    // Only the page's head is searched, as browsers do: a "charset" deep in the text is no declaration.
    QTest::newRow("meta past the first 1024 bytes")
        << QByteArray(QByteArray(1100, ' ') + "<meta charset=\"koi8-r\">\xf0") << QByteArray()
        << QString(1100, QLatin1Char(' ')) + QString::fromUtf8("<meta charset=\"koi8-r\">\u00f0");
    QTest::newRow("charset word outside a meta tag")
        << QByteArray("<p>charset=koi8-r</p>It\x92s") << QByteArray()
        << QString::fromUtf8("<p>charset=koi8-r</p>It\u2019s");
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
    QObject context;
    const auto fetch = [&](const QString &address) {
        Await<QString> page;
        PageFetch::fetchPage(inet, address, &context, page.done());
        return page.wait() ? page.value() : QStringLiteral("no answer");
    };
    QCOMPARE(fetch("http://h/a"), QStringLiteral("A"));
    QCOMPARE(fetch("http://h/missing"), QString());
    inet.busyAnswers = -1;
    inet.questions = 0;
    QCOMPARE(fetch("http://h/a"), QString());
    QCOMPARE(inet.requests.size(), 2);

    // The fake answers as the real control does: later, from the event loop, never inside get().
    inet.busyAnswers = 0;
    QSignalSpy finished(&inet, &Transfer::finished);
    QVERIFY(inet.get("http://h/a"));
    QVERIFY(!inet.get("http://h/a"));
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().value<TransferResult>().body, std::optional<QString>(QStringLiteral("A")));
}

QTEST_GUILESS_MAIN(TestPageFetch)
#include "tst_pagefetch.moc"
