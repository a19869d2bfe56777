#include "core/alerts/GeoDistance.h"
#include "core/alerts/HomePosition.h"

#include <QtTest>

Q_DECLARE_METATYPE(HomePosition::Box)
Q_DECLARE_METATYPE(GeoPoint)

class GeoDistanceTest : public QObject
{
    Q_OBJECT
private slots:
    void ellipsoid_data();
    void ellipsoid();
    void compassPoint_data();
    void compassPoint();
    void fromHomeText_data();
    void fromHomeText();
    void homePosition_data();
    void homePosition();
};

void GeoDistanceTest::ellipsoid_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("azimuth");
    // A degree along the equator is the semi-major axis 6378137 m times pi / 180; a sphere of mean radius
    // gives 111195 m.
    QTest::newRow("a degree along the equator") << 0.0 << 10.0 << 0.0 << 11.0 << 111319.4908 << 90.0;
    // The meridian is shorter on the flattened ellipsoid: 110574.389 m from the equator to 1 degree north.
    QTest::newRow("a degree up the meridian") << 0.0 << 0.0 << 1.0 << 0.0 << 110574.3886 << 0.0;
    // The published worked example of the geodesic problem on WGS84 (JFK to LHR), to the millimetre.
    QTest::newRow("JFK to LHR") << 40.6 << -73.8 << 51.6 << -0.5 << 5551759.400 << 51.198883;
    QTest::newRow("same place") << 35.68 << 139.69 << 35.68 << 139.69 << 0.0 << 180.0;
    QTest::newRow("due south, a negative azimuth made positive") << 10.0 << 20.0 << 9.0 << 20.0 << 110604.5558
                                                                 << 180.0;
}

void GeoDistanceTest::ellipsoid()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, metres);
    QFETCH(double, azimuth);
    const GeoDistance::Result r = GeoDistance::between({lat1, lon1}, {lat2, lon2});
    QVERIFY2(std::fabs(r.metres - metres) < 0.01, qPrintable(QString::number(r.metres, 'f', 4)));
    if (metres > 0) {
        QVERIFY(r.azimuth >= 0 && r.azimuth < 360);
        QVERIFY2(std::fabs(r.azimuth - azimuth) < 1e-6, qPrintable(QString::number(r.azimuth, 'f', 9)));
    }
}

void GeoDistanceTest::compassPoint_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<QString>("point");
    QTest::newRow("0") << 0.0 << "N";
    QTest::newRow("just under the N-NE edge") << 22.49 << "N";
    QTest::newRow("the N-NE edge goes clockwise") << 22.5 << "NE";
    QTest::newRow("45") << 45.0 << "NE";
    QTest::newRow("90") << 90.0 << "E";
    QTest::newRow("135") << 135.0 << "SE";
    QTest::newRow("180") << 180.0 << "S";
    QTest::newRow("225") << 225.0 << "SW";
    QTest::newRow("270") << 270.0 << "W";
    QTest::newRow("315") << 315.0 << "NW";
    QTest::newRow("just under the NW-N edge") << 337.49 << "NW";
    QTest::newRow("the NW-N edge") << 337.5 << "N";
    QTest::newRow("359.9") << 359.9 << "N";
    QTest::newRow("negative") << -90.0 << "W";
    QTest::newRow("past 360") << 405.0 << "NE";
}

void GeoDistanceTest::compassPoint()
{
    QFETCH(double, azimuth);
    QFETCH(QString, point);
    QCOMPARE(GeoDistance::compassPoint(azimuth), point);
}

void GeoDistanceTest::fromHomeText_data()
{
    QTest::addColumn<GeoPoint>("home");
    QTest::addColumn<GeoPoint>("event");
    QTest::addColumn<QString>("text");
    const GeoPoint tokyo{35.68, 139.69};
    QTest::newRow("off the coast of Honshu, NE of Tokyo") << tokyo << GeoPoint{38.2, 142.1} << "353 km NE";
    QTest::newRow("towards Osaka, SW of Tokyo") << tokyo << GeoPoint{34.0, 135.5} << "426 km SW";
    QTest::newRow("a degree west on the equator") << GeoPoint{0, 0} << GeoPoint{0, -1} << "111 km W";
    QTest::newRow("across the date line") << GeoPoint{0, 179.5} << GeoPoint{0, -179.5} << "111 km E";
    QTest::newRow("south across the equator") << GeoPoint{1, 0} << GeoPoint{-1, 0} << "221 km S";
    QTest::newRow("under half a kilometre") << tokyo << GeoPoint{35.682, 139.69} << "0 km";
    QTest::newRow("the far side of the earth") << GeoPoint{0, 0} << GeoPoint{0.5, 179.7} << "19944 km N";
}

void GeoDistanceTest::fromHomeText()
{
    QFETCH(GeoPoint, home);
    QFETCH(GeoPoint, event);
    QFETCH(QString, text);
    QCOMPARE(GeoDistance::text(home, event), text);
}

void GeoDistanceTest::homePosition_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("set");
    QTest::addColumn<HomePosition::Box>("box");
    QTest::addColumn<GeoPoint>("point");
    using B = HomePosition::Box;
    const GeoPoint none;
    QTest::newRow("both empty: no home") << "" << "" << true << false << B::None << none;
    QTest::newRow("blanks only: no home") << "  " << " " << true << false << B::None << none;
    QTest::newRow("signed decimal degrees") << "35.68" << "-120.5" << true << true << B::None
                                            << GeoPoint{35.68, -120.5};
    QTest::newRow("plus sign, blanks around") << " +7 " << "  .5" << true << true << B::None << GeoPoint{7, 0.5};
    QTest::newRow("the edges") << "-90" << "180" << true << true << B::None << GeoPoint{-90, 180};
    QTest::newRow("latitude past 90") << "90.01" << "0" << false << false << B::Latitude << none;
    QTest::newRow("latitude past -90") << "-91" << "0" << false << false << B::Latitude << none;
    QTest::newRow("longitude past 180") << "0" << "180.5" << false << false << B::Longitude << none;
    QTest::newRow("longitude past -180") << "0" << "-181" << false << false << B::Longitude << none;
    QTest::newRow("latitude no number") << "north" << "10" << false << false << B::Latitude << none;
    QTest::newRow("comma as decimal mark") << "35,68" << "10" << false << false << B::Latitude << none;
    QTest::newRow("compass letter") << "35.68N" << "10" << false << false << B::Latitude << none;
    QTest::newRow("exponent") << "1e1" << "10" << false << false << B::Latitude << none;
    QTest::newRow("sign alone") << "-" << "10" << false << false << B::Latitude << none;
    QTest::newRow("two points") << "1.2.3" << "10" << false << false << B::Latitude << none;
    QTest::newRow("infinity") << "inf" << "10" << false << false << B::Latitude << none;
    QTest::newRow("longitude no number") << "10" << "1,5" << false << false << B::Longitude << none;
    QTest::newRow("latitude missing") << "" << "10" << false << false << B::Latitude << none;
    QTest::newRow("longitude missing") << "10" << "" << false << false << B::Longitude << none;
}

void GeoDistanceTest::homePosition()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, valid);
    QFETCH(bool, set);
    QFETCH(HomePosition::Box, box);
    QFETCH(GeoPoint, point);
    const HomePosition home = HomePosition::parse(latitude, longitude);
    QCOMPARE(home.isValid(), valid);
    QCOMPARE(home.isSet(), set);
    QCOMPARE(home.problemBox(), box);
    QCOMPARE(home.problem().isEmpty(), valid);
    if (set)
        QCOMPARE(*home.point(), point);
}

QTEST_GUILESS_MAIN(GeoDistanceTest)
#include "tst_geodistance.moc"
