#include "app/SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Before { Nothing, RunningCopy, KilledCopy, CopyOfAnotherRun };

// A socket file with nobody listening on it, as a killed copy leaves it.
bool leaveDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo(path).exists();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void claim_data();
    void claim();
    void nameIsInTheRuntimeFolder();
    void onlyTheRaiseLineRaises();
};

void TestSingleInstance::claim_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("later");
    QTest::newRow("nothing running") << Before::Nothing << false;
    QTest::newRow("a copy running") << Before::RunningCopy << true;
    QTest::newRow("a socket left by a killed copy") << Before::KilledCopy << false;
    QTest::newRow("a copy of another run") << Before::CopyOfAnotherRun << false;
}

void TestSingleInstance::claim()
{
    QFETCH(Before, before);
    QFETCH(bool, later);
    QTemporaryDir run, otherRun;
    QVERIFY(run.isValid() && otherRun.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    const QString name = SingleInstance::defaultName();

    std::unique_ptr<SingleInstance> first;
    if (before == Before::RunningCopy || before == Before::CopyOfAnotherRun) {
        if (before == Before::CopyOfAnotherRun)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherRun.path()));
        first = std::make_unique<SingleInstance>(SingleInstance::defaultName());
        QCOMPARE(first->claim(), SingleInstance::Role::First);
        QVERIFY(first->listening());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    } else if (before == Before::KilledCopy) {
        QVERIFY(leaveDeadSocket(name));
    }
    std::unique_ptr<QSignalSpy> raised;
    if (first)
        raised = std::make_unique<QSignalSpy>(first.get(), &SingleInstance::raiseRequested);

    SingleInstance start(SingleInstance::defaultName());
    QCOMPARE(start.name(), name);
    QCOMPARE(start.claim(), later ? SingleInstance::Role::Later : SingleInstance::Role::First);
    QCOMPARE(start.listening(), !later);
    // The running copy hears of the later start.
    if (later)
        QVERIFY(raised->wait(5000));
    if (!later) {
        // Now this one is the running copy.
        SingleInstance next(name);
        QSignalSpy nextRaised(&start, &SingleInstance::raiseRequested);
        QCOMPARE(next.claim(), SingleInstance::Role::Later);
        QVERIFY(nextRaised.wait(5000));
    }
    // A copy of another run heard nothing.
    if (raised)
        QCOMPARE(raised->count(), later ? 1 : 0);
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestSingleInstance::nameIsInTheRuntimeFolder()
{
    QTemporaryDir a, b;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(a.path()));
    const QString inA = SingleInstance::defaultName();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(b.path()));
    const QString inB = SingleInstance::defaultName();
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(QFileInfo(inA).absolutePath(), a.path());
    QCOMPARE(QFileInfo(inB).absolutePath(), b.path());
}

void TestSingleInstance::onlyTheRaiseLineRaises()
{
    QTemporaryDir run;
    SingleInstance running(run.filePath(QStringLiteral("tremorlight.instance")));
    QCOMPARE(running.claim(), SingleInstance::Role::First);
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);
    QLocalSocket other;
    other.connectToServer(running.name());
    QVERIFY(other.waitForConnected(5000));
    // Read in order: when the raise has arrived, the other line was read before it.
    other.write("hello\nraise now\nraise\n");
    QVERIFY(other.waitForBytesWritten(5000));
    QVERIFY(raised.wait(5000));
    QCOMPARE(raised.count(), 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
