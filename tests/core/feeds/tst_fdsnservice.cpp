#include "FdsnTestService.h"
#include "TestModule.h"
#include "TransferWait.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/Zones.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QtTest>

// Every zone's query against loopback servers that play the providers' FDSN event services: the service
// accepts the query, and the scanner the zone chooses reads the provider's real reply.
class TestFdsnService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyZoneIsAccepted_data();
    void everyZoneIsAccepted();
    void serviceRefusesWhatTheStandardRefuses_data();
    void serviceRefusesWhatTheStandardRefuses();

private:
    std::map<QString, std::unique_ptr<FdsnTestService>> m_services;
    ServerConfig m_servers;
};

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

} // namespace

void TestFdsnService::initTestCase()
{
    struct Service
    {
        const char *key;
        FdsnTestService::Dialect dialect;
        const char *reply;
    };
    for (const Service &s : {Service{"usgs_events", FdsnTestService::Usgs, "scanners/usgs-summary-all_hour-2017.geojson"},
                             Service{"emsc", FdsnTestService::Standard, "fdsn/emsc-text-2016.txt"},
                             Service{"ingv", FdsnTestService::Standard, "fdsn/ingv-text-2024.txt"},
                             Service{"geofon", FdsnTestService::Standard, "fdsn/geofon-text-2020.txt"},
                             Service{"geonet", FdsnTestService::GeoNet, "fdsn/geonet-text-2016.txt"}}) {
        auto service = std::make_unique<FdsnTestService>(s.dialect, fixture(s.reply));
        QVERIFY(service->start());
        m_servers.setBase(QLatin1String(s.key), service->base());
        m_services[QLatin1String(s.key)] = std::move(service);
    }
}

void TestFdsnService::everyZoneIsAccepted_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("rows");
    const QStringList texts = Zones::texts();
    for (int i = 0; i < texts.size(); ++i) {
        const Zones::Zone &z = Zones::at(i);
        if (z.format == Zones::Heading || *z.today.service == '\0')
            continue;
        const QString service = QLatin1String(z.today.service);
        const int rows = service == QLatin1String("usgs_events") ? 8
                         : service == QLatin1String("emsc")      ? 3
                         : service == QLatin1String("ingv")      ? 5
                                                                 : 1;
        QTest::newRow(qPrintable(QString::number(i) + u' ' + texts[i])) << texts[i] << "" << "" << service << rows;
    }
    QTest::newRow("feed: World, past day (EMSC)") << "World, past day (EMSC)" << "" << "" << "emsc" << 3;
    QTest::newRow("position 0-0") << "" << "0" << "0" << "usgs_events" << 8;
    QTest::newRow("position southern") << "" << "-33.4" << "70.6" << "usgs_events" << 8;
    QTest::newRow("position eastern") << "" << "35.7" << "-139.7" << "usgs_events" << 8;
    QTest::newRow("position date line") << "" << "-17" << "180" << "usgs_events" << 8;
    QTest::newRow("position pole") << "" << "90" << "0" << "usgs_events" << 8;
}

void TestFdsnService::everyZoneIsAccepted()
{
    QFETCH(QString, zone);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, service);
    QFETCH(int, rows);
    TestModule t;
    LiveSettings &s = t.m().settings();
    s.set(LiveSettings::Area, zone);
    s.set(LiveSettings::Latitude, lat);
    s.set(LiveSettings::Longitude, lon);
    const QString address = Zones::selectFeedUrl(s, m_servers, t.clock.now());
    QVERIFY2(address.startsWith(m_servers.base(service) + QStringLiteral("/fdsnws/event/1/query?")), qPrintable(address));

    NetworkTransfer inet(10000);
    const TransferResult reply = TransferWait::result(inet, address);
    QVERIFY2(reply.ok(), qPrintable(reply.error + u' ' + address));
    QCOMPARE(reply.status, 200);
    const std::optional<QString> page = reply.body;

    EventTable table;
    ScanContext context;
    context.table = &table;
    context.timeZone = QTimeZone::utc();
    context.hostRoot = Zones::hostRoot(address);
    QVERIFY2(PageScanner::scan(Zones::formatOf(s, m_servers), *page, context), qPrintable(context.error));
    QCOMPARE(table.rows(), rows);
}

void TestFdsnService::serviceRefusesWhatTheStandardRefuses_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("why");
    const QByteArray q = "/fdsnws/event/1/query?";
    const int standard = FdsnTestService::Standard;
    QTest::newRow("accepted") << standard << q + "format=text&starttime=2026-12-11T09:00:00&limit=500" << "";
    QTest::newRow("short forms") << standard << q + "start=2026-12-11&minlat=1&maxlat=2&minmag=3" << "";
    QTest::newRow("other method") << standard << QByteArray("/fdsnws/event/1/count?format=text") << "no such method";
    QTest::newRow("unknown parameter") << standard << q + "format=text&region=italy" << "unknown parameter region";
    QTest::newRow("twice") << standard << q + "limit=5&limit=6" << "parameter given twice: limit";
    QTest::newRow("time with a blank") << standard << q + "starttime=2026-12-11%2009:00:00"
                                       << "invalid time in starttime";
    QTest::newRow("time with a zone") << standard << q + "starttime=2026-12-11T09:00:00%2B01:00"
                                      << "invalid time in starttime";
    QTest::newRow("no such day") << standard << q + "starttime=2026-02-30" << "invalid time in starttime";
    QTest::newRow("latitude beyond the pole") << standard << q + "maxlatitude=90.5" << "maxlatitude out of range";
    QTest::newRow("date line box off USGS") << standard << q + "minlongitude=-188&maxlongitude=-129"
                                            << "minlongitude out of range";
    QTest::newRow("date line box on USGS") << int(FdsnTestService::Usgs)
                                           << q + "format=geojson&minlongitude=-188&maxlongitude=-129" << "";
    QTest::newRow("box upside down") << standard << q + "minlatitude=10&maxlatitude=5"
                                     << "minlatitude above maxlatitude";
    QTest::newRow("limit zero") << standard << q + "limit=0" << "limit out of range";
    QTest::newRow("limit on GeoNet") << int(FdsnTestService::GeoNet) << q + "format=text&limit=500"
                                     << "\"limit\" is not supported";
    QTest::newRow("geojson off USGS") << standard << q + "format=geojson" << "unsupported format geojson";
    QTest::newRow("orderby newest") << standard << q + "orderby=newest" << "invalid orderby newest";
    QTest::newRow("empty value") << standard << q + "minmagnitude=" << "empty value of minmagnitude";
}

// The double must refuse what a real service refuses, or the test above proves nothing.
void TestFdsnService::serviceRefusesWhatTheStandardRefuses()
{
    QFETCH(int, dialect);
    QFETCH(QByteArray, target);
    const FdsnTestService service(FdsnTestService::Dialect(dialect), QByteArray{});
    QTEST(service.refusal(target), "why");
}

QTEST_GUILESS_MAIN(TestFdsnService)
#include "tst_fdsnservice.moc"
