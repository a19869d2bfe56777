#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(SCANNER_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing fixture");
}

} // namespace

class ScanToolTest : public QObject
{
    Q_OBJECT
private slots:
    void output_data();
    void output();
};

void ScanToolTest::output_data()
{
    QTest::addColumn<QStringList>("arguments"); // a FILE of "@page" is the page column written to a file
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<bool>("reason"); // one line on standard error

    const QString data = QStringLiteral(SCANNER_DATA "/");
    QTest::newRow("rows") << QStringList{"quake-list", data + "quake-list-rows.html"} << QByteArray() << 0
                          << fixture("quake-list-rows.expected") << false;
    QTest::newRow("malformed-keeps-rows") << QStringList{"map-link-list", data + "map-link-list-truncated-last-row.html"}
                                          << QByteArray() << 3 << fixture("map-link-list-truncated-last-row.expected")
                                          << true;
    QTest::newRow("region-table-without-heading")
        << QStringList{"region-table", data + "region-table-no-heading.html"} << QByteArray() << 0 << QByteArray()
        << false;
    QTest::newRow("escaped-cells")
        << QStringList{"world-list", "@page"}
        << QByteArray("<td><a href=\"/m\">MAP</a></td><td nowrap>5.0</td><td><a href=\"/q/1\">2007/07/18 "
                      "01:02:03\tUTC</a></td><td nowrap><b>1</b></td><td nowrap><b>2</b></td><td nowrap><b>3</b>"
                      "</td><td>A\\B\tC\r\nD</td>MAP")
        << 0
        << QByteArray("Magnitude\tDate\tTime\tLatitude\tLongitude\tDepth (km)\tWhere?\t\n"
                      "5.0\t2007/07/18\t01:02:03\\tUTC\t1\t2\t3\tA\\\\B\\tC\\r\\nD\tq/1\n")
        << false;
    QTest::newRow("world-snapshot") << QStringList{"world-snapshot", data + "world-list-rows.html"} << QByteArray() << 0
                                    << QByteArray("Mag: 4.7  Where: MINDANAO, PHILIPPINES  Time: 14:02:11\n"
                                                  "4.7,2007/07/18,14:02:11,4.617,127.676,114.0,MINDANAO, PHILIPPINES\n")
                                    << false;
    QTest::newRow("usgs-geojson-snapshot")
        << QStringList{"usgs-geojson-snapshot", data + "usgs-summary-all_hour-2017.geojson"} << QByteArray() << 0
        << QByteArray("Mag: 1.9  Where: 17km ESE of Anderson, CA  Time: 15:13:10\n"
                      "1.9,2017/12/03,15:13:10,40.3699989,-122.1271667,7.93,17km ESE of Anderson, CA\n")
        << false;
    QTest::newRow("snapshot-without-event") << QStringList{"world-snapshot", data + "world-list-no-event.html"}
                                            << QByteArray() << 0 << QByteArray() << false;
    QTest::newRow("fdsn-text") << QStringList{"fdsn-text", data + "fdsn-text-14-columns-spaces.txt"} << QByteArray()
                               << 0 << fixture("fdsn-text-14-columns-spaces.expected") << false;
    QTest::newRow("no-arguments") << QStringList{} << QByteArray() << 2 << QByteArray() << true;
    QTest::newRow("unknown-format") << QStringList{"html", data + "quake-list-rows.html"} << QByteArray() << 2
                                    << QByteArray() << true;
    QTest::newRow("unreadable-file") << QStringList{"quake-list", data + "no-such-page.html"} << QByteArray() << 2
                                     << QByteArray() << true;
    QTest::newRow("extra-argument") << QStringList{"quake-list", data + "quake-list-rows.html", "x"} << QByteArray()
                                    << 2 << QByteArray() << true;
}

// What tremorlight-scan prints and its exit status: 0 scanned to the end, 3 stopped by the page, 2 usage.
void ScanToolTest::output()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, page);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(bool, reason);

    QTemporaryDir dir;
    for (QString &a : arguments) {
        if (a == u"@page") {
            a = dir.filePath(QStringLiteral("page.html"));
            QFile file(a);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(page);
        }
    }
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("America/Los_Angeles"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(SCAN_TOOL), arguments);
    QVERIFY(tool.waitForFinished(20000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(tool.readAllStandardOutput(), out);
    const QByteArray err = tool.readAllStandardError();
    if (reason)
        QVERIFY2(!err.isEmpty() && (exitCode == 2 || err.count('\n') == 1), err.constData());
    else
        QCOMPARE(err, QByteArray());
}

QTEST_GUILESS_MAIN(ScanToolTest)
#include "ScanToolTest.moc"
