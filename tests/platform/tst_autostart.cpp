/*
 * Checks that a program path is quoted as a desktop entry's Exec line needs it, and that enable()
 * writes the autostart entry and disable() takes it away. The file test works in a temporary
 * directory, so the user's own autostart folder is left alone.
 */
#include "platform/XdgAutostart.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestAutostart : public QObject
{
    Q_OBJECT
private slots:
    void execQuoting_data();
    void execQuoting();
    void entryIsWrittenAndRemoved();
};

void TestAutostart::execQuoting_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/tremorlight" << "\"/usr/bin/tremorlight\"";
    QTest::newRow("space") << "/opt/my apps/tremorlight" << "\"/opt/my apps/tremorlight\"";
    // The dollar sign and both quotes end up behind two backslashes: quoting adds one, and the
    // entry's string escaping doubles it. A lone backslash goes from one to two to four.
    QTest::newRow("dollar and quote") << "/home/a$b/\"x\"" << "\"/home/a\\\\$b/\\\\\"x\\\\\"\"";
    QTest::newRow("backslash") << "/tmp/a\\b" << "\"/tmp/a\\\\\\\\b\"";
}

void TestAutostart::execQuoting()
{
    QFETCH(QString, program);
    QTEST(XdgAutostart::execValue(program), "exec");
}

void TestAutostart::entryIsWrittenAndRemoved()
{
    QTemporaryDir dir;
    XdgAutostart entry(dir.filePath("autostart/tremorlight.desktop"));
    QVERIFY(entry.disable()); // nothing there yet: no error
    QVERIFY(entry.enable("/opt/my apps/tremorlight"));
    QVERIFY(QFile::exists(entry.fileName()));
    // On a machine without the validator the syntax check is skipped and the rest still runs.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        QProcess p;
        p.start(validator, {entry.fileName()});
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().constData());
    }
    QVERIFY(entry.disable());
    QVERIFY(!QFile::exists(entry.fileName()));
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
