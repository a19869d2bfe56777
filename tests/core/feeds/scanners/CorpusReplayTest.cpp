#include "FakeEventSink.h"
#include "FakeHitSink.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/GlobalMonitor.h"

#include <QDir>
#include <QtTest>

// Replays the fuzzers' seeds and the inputs that once made a scanner fail (named <target>-<what>) through the
// scanners, as a plain test: every input ends, with or without an error, and a failed scan always says why.
class CorpusReplayTest : public QObject
{
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void CorpusReplayTest::replay_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("snapshot");

    QTest::newRow("quake_list") << int(Zones::QuakeList) << false;
    QTest::newRow("map_link_list") << int(Zones::MapLinkList) << false;
    QTest::newRow("map_cell_list") << int(Zones::MapCellList) << false;
    QTest::newRow("region_table") << int(Zones::RegionTable) << false;
    QTest::newRow("world_list") << int(Zones::WorldList) << false;
    QTest::newRow("world_snapshot") << int(Zones::WorldList) << true;
    QTest::newRow("usgs_geojson") << int(Zones::UsgsGeoJson) << false;
    QTest::newRow("usgs_geojson_snapshot") << int(Zones::UsgsGeoJson) << true;
    QTest::newRow("fdsn_text") << int(Zones::FdsnText) << false;
}

void CorpusReplayTest::replay()
{
    QFETCH(int, format);
    QFETCH(bool, snapshot);

    const QString target = QString::fromLatin1(QTest::currentDataTag());
    const QDir seeds(QStringLiteral(FUZZ_SEEDS "/") + target);
    QStringList inputs;
    for (const QString &name : seeds.entryList(QDir::Files))
        inputs << seeds.filePath(name);
    QVERIFY2(!inputs.isEmpty(), qPrintable(seeds.path()));
    const QDir reproducers(QStringLiteral(FUZZ_REPRODUCERS));
    for (const QString &name : reproducers.entryList({target + QStringLiteral("-*")}, QDir::Files))
        inputs << reproducers.filePath(name);
    for (const QString &name : inputs) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        EventTable table;
        FakeEventSink sink;
        FakeHitSink hits;
        GlobalMonitor monitor;
        ScanContext context;
        context.table = &table;
        context.sink = &sink;
        context.hits = &hits;
        context.globalMonitor = &monitor;
        context.snapshotMode = snapshot;
        context.hostRoot = QStringLiteral("https://earthquake.usgs.gov/");
        context.timeZone = QTimeZone("Europe/Berlin");
        const bool ok = PageScanner::scan(Zones::Format(format), NetworkTransfer::decodeBody(file.readAll(), {}),
                                          context);
        QVERIFY2(ok || !context.error.isEmpty(), qPrintable(name));
        QVERIFY(sink.latest.size() <= 1);
        QVERIFY(hits.hits.size() <= (snapshot ? 1 : 0));
    }
}

QTEST_GUILESS_MAIN(CorpusReplayTest)
#include "CorpusReplayTest.moc"
