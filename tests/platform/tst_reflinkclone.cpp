// The file clone: a clone holds what the file holds, and a file system that cannot clone leaves nothing
// behind; an existing target is never overwritten.
#include "platform/ReflinkClone.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestReflinkClone : public QObject
{
    Q_OBJECT
private slots:
    void cloneOrNothing();
    void existingTargetStays();
    void missingSource();
};

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestReflinkClone::cloneOrNothing()
{
    QTemporaryDir dir;
    const QString from = dir.filePath("history.dat"), to = dir.filePath("history.bak.part");
    const QByteArray bytes = QByteArray("5.0,2007/07/11,06:10:04\r\n").repeated(5000);
    write(from, bytes);
    ReflinkClone clone;
    if (clone.cloneFile(from, to)) {
        QCOMPARE(readAll(to), bytes);
        // A clone is a file of its own: writing the original leaves it as it was.
        QFile f(from);
        QVERIFY(f.open(QIODevice::Append));
        f.write("more\r\n");
        f.close();
        QCOMPARE(readAll(to), bytes);
    } else {
        QVERIFY(!QFile::exists(to));
    }
    QCOMPARE(readAll(from).left(bytes.size()), bytes);
}

void TestReflinkClone::existingTargetStays()
{
    QTemporaryDir dir;
    const QString from = dir.filePath("a"), to = dir.filePath("b");
    write(from, "new\r\n");
    write(to, "old\r\n");
    QVERIFY(!ReflinkClone().cloneFile(from, to));
    QCOMPARE(readAll(to), QByteArray("old\r\n"));
}

void TestReflinkClone::missingSource()
{
    QTemporaryDir dir;
    QVERIFY(!ReflinkClone().cloneFile(dir.filePath("none"), dir.filePath("b")));
    QVERIFY(!QFile::exists(dir.filePath("b")));
}

QTEST_GUILESS_MAIN(TestReflinkClone)
#include "tst_reflinkclone.moc"
