#include "MemorySettingsBackend.h"

#include "core/alerts/AlertSettings.h"
#include "core/settings/SettingsStore.h"

#include <QtTest>

using Values = QMap<QString, QString>;

class AlertSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void storedNames();
    void defaults();
    void stored_data();
    void stored();
    void storeHome_data();
    void storeHome();
    void storeFails();
};

void AlertSettingsTest::storedNames()
{
    // The names in the settings file: a rename would lose what users have set.
    const QStringList names{"AlertEveryNew", "AlertRepeat",  "HomeLatitude", "HomeLongitude", "AlertWithinKm",
                            "AlertAnywhereFrom", "AlertWindow", "AlertDesktop", "TimesInUTC", "RealTimeEvents"};
    QCOMPARE(names.size(), int(AlertSettings::Count));
    for (int s = 0; s < AlertSettings::Count; ++s)
        QCOMPARE(AlertSettings::valueName(AlertSettings::Setting(s)), names[s]);
}

void AlertSettingsTest::defaults()
{
    MemorySettingsBackend backend;
    SettingsStore store(backend);
    const AlertSettings settings(store);
    QVERIFY(settings.ticked(AlertSettings::EveryNew));
    QVERIFY(!settings.ticked(AlertSettings::Repeat));
    QVERIFY(settings.ticked(AlertSettings::AlertWindow));
    QVERIFY(settings.ticked(AlertSettings::AlertDesktop));
    QVERIFY(!settings.ticked(AlertSettings::TimesInUtc));
    QVERIFY(settings.ticked(AlertSettings::RealTimeEvents));
    const AlertDecision::Rules r = settings.rules(3.5f);
    QCOMPARE(r.threshold, 3.5f);
    QVERIFY(r.everyNew);
    QVERIFY(!r.repeat);
    QVERIFY(!r.home);
    QCOMPARE(r.withinKm, 0.0);
    QVERIFY(!r.anywhereFrom);
    QVERIFY(backend.values.isEmpty());
}

void AlertSettingsTest::stored_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("everyNew");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("hasHome");
    QTest::addColumn<double>("withinKm");
    QTest::addColumn<float>("anywhereFrom"); // -99: none
    QTest::newRow("switches off and on") << Values{{"AlertEveryNew", "0"}, {"AlertRepeat", "1"}} << false << true
                                         << false << 0.0 << -99.f;
    QTest::newRow("stored empty reads as the default") << Values{{"AlertEveryNew", ""}, {"AlertRepeat", " "}}
                                                       << true << false << false << 0.0 << -99.f;
    QTest::newRow("home within 500 km, anywhere from M 6")
        << Values{{"HomeLatitude", "35.68"}, {"HomeLongitude", "139.69"}, {"AlertWithinKm", "500"},
                  {"AlertAnywhereFrom", "6"}}
        << true << false << true << 500.0 << 6.f;
    QTest::newRow("home out of range: no home") << Values{{"HomeLatitude", "95"}, {"HomeLongitude", "139.69"}}
                                                << true << false << false << 0.0 << -99.f;
    QTest::newRow("half a home: no home") << Values{{"HomeLatitude", "35.68"}} << true << false << false << 0.0
                                          << -99.f;
    QTest::newRow("distance no number: anywhere") << Values{{"AlertWithinKm", "near"}} << true << false << false
                                                  << 0.0 << -99.f;
    QTest::newRow("negative distance: anywhere") << Values{{"AlertWithinKm", "-5"}} << true << false << false
                                                 << 0.0 << -99.f;
    QTest::newRow("distance past half the earth") << Values{{"AlertWithinKm", "50000"}} << true << false << false
                                                  << 20040.0 << -99.f;
    QTest::newRow("magnitude no number: no exception") << Values{{"AlertAnywhereFrom", "big"}} << true << false
                                                       << false << 0.0 << -99.f;
    QTest::newRow("magnitude kept in range") << Values{{"AlertAnywhereFrom", "12"}} << true << false << false
                                             << 0.0 << 10.f;
}

void AlertSettingsTest::stored()
{
    QFETCH(Values, values);
    QFETCH(bool, everyNew);
    QFETCH(bool, repeat);
    QFETCH(bool, hasHome);
    QFETCH(double, withinKm);
    QFETCH(float, anywhereFrom);
    MemorySettingsBackend backend;
    backend.values = values;
    SettingsStore store(backend);
    const AlertDecision::Rules r = AlertSettings(store).rules(4.f);
    QCOMPARE(r.everyNew, everyNew);
    QCOMPARE(r.repeat, repeat);
    QCOMPARE(r.home.has_value(), hasHome);
    QCOMPARE(r.withinKm, withinKm);
    QCOMPARE(r.anywhereFrom.has_value(), anywhereFrom != -99.f);
    if (r.anywhereFrom)
        QCOMPARE(*r.anywhereFrom, anywhereFrom);
}

void AlertSettingsTest::storeHome_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<Values>("after");
    const Values before{{"HomeLatitude", "1"}, {"HomeLongitude", "2"}};
    QTest::newRow("a place") << " 35.68" << "139.69 " << true
                             << Values{{"HomeLatitude", "35.68"}, {"HomeLongitude", "139.69"}};
    QTest::newRow("both empty: no home") << "" << "" << true << Values{{"HomeLatitude", ""}, {"HomeLongitude", ""}};
    QTest::newRow("out of range: nothing stored") << "91" << "0" << false << before;
    QTest::newRow("not a number: nothing stored") << "35.68" << "east" << false << before;
    QTest::newRow("one box empty: nothing stored") << "35.68" << "" << false << before;
}

void AlertSettingsTest::storeHome()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, stored);
    QFETCH(Values, after);
    MemorySettingsBackend backend;
    backend.values = Values{{"HomeLatitude", "1"}, {"HomeLongitude", "2"}};
    SettingsStore store(backend);
    AlertSettings settings(store);
    const HomePosition home = settings.storeHome(latitude, longitude);
    QCOMPARE(home.isValid(), stored);
    QCOMPARE(backend.values, after);
}

void AlertSettingsTest::storeFails()
{
    MemorySettingsBackend backend;
    backend.failWrites = true;
    SettingsStore store(backend);
    AlertSettings settings(store);
    QVERIFY(!settings.setTicked(AlertSettings::Repeat, true));
    QVERIFY(!settings.ticked(AlertSettings::Repeat));
}

QTEST_GUILESS_MAIN(AlertSettingsTest)
#include "tst_alertsettings.moc"
