#include "FakeAlarm.h"
#include "ServiceRecorder.h"
#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/alerts/AlertSettings.h"
#include "gui/settings/AlertsPart.h"
#include "core/refresh/RefreshPeriod.h"
#include "gui/settings/SettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The Settings dialog's "Alerts" part over the settings store, and the real period beside the Refresh box.
class AlertsPartTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ticksStored_data();
    void ticksStored();
    void homeInput_data();
    void homeInput();
    void zonePosition();
    void refreshPeriod_data();
    void refreshPeriod();
    void refreshPeriodWhenSet_data();
    void refreshPeriodWhenSet();
    void realTimeToggleTold();

private:
    template <class T>
    T *child(const char *name) const
    {
        T *w = m_dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }
    void type(const char *box, const QString &text, bool leave = true)
    {
        auto *e = child<QLineEdit>(box);
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        if (leave)
            QTest::keyClick(e, Qt::Key_Return);
    }
    void typeHome(const QString &latitude, const QString &longitude)
    {
        type("homeLatitudeEdit", latitude, false);
        type("homeLongitudeEdit", longitude);
    }

    std::unique_ptr<TestModule> m_t;
    AlertSettings *m_settings = nullptr;
    FakeAlarm m_alarm;
    ServiceRecorder m_log;
    FakeHitSink m_hits;
    FakeLinkService m_links;
    std::unique_ptr<SettingsDialog> m_dialog;
};

void AlertsPartTest::init()
{
    m_t = std::make_unique<TestModule>();
    m_settings = &m_t->m().alertSettings();
    m_dialog = std::make_unique<SettingsDialog>(
        WindowServices::settingsDialog(m_t->m(), m_t->refresh, m_alarm, m_log, m_hits, m_links));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void AlertsPartTest::cleanup()
{
    m_dialog.reset();
    m_settings = nullptr;
    m_t.reset();
}

void AlertsPartTest::ticksStored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("byDefault");
    QTest::newRow("every new event") << "everyNewCheck" << int(AlertSettings::EveryNew) << true;
    QTest::newRow("repeat") << "repeatCheck" << int(AlertSettings::Repeat) << false;
    QTest::newRow("window and siren") << "alertWindowCheck" << int(AlertSettings::AlertWindow) << true;
    QTest::newRow("desktop notification") << "alertDesktopCheck" << int(AlertSettings::AlertDesktop) << true;
    QTest::newRow("times in UTC") << "utcCheck" << int(AlertSettings::TimesInUtc) << false;
    QTest::newRow("real-time events") << "realTimeCheck" << int(AlertSettings::RealTimeEvents) << true;
}

void AlertsPartTest::ticksStored()
{
    QFETCH(QString, box);
    QFETCH(int, setting);
    QFETCH(bool, byDefault);
    auto *check = child<QCheckBox>(qPrintable(box));
    QCOMPARE(check->isChecked(), byDefault);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QCOMPARE(m_settings->ticked(AlertSettings::Setting(setting)), !byDefault);
    QCOMPARE(m_t->settings.values.value(AlertSettings::valueName(AlertSettings::Setting(setting))),
             byDefault ? QStringLiteral("0") : QStringLiteral("1"));
}

void AlertsPartTest::homeInput_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("markedBox"); // empty: none
    QTest::addColumn<bool>("filterOn");
    QTest::newRow("a place") << "35.68" << "139.69" << QString() << true;
    QTest::newRow("latitude out of range") << "91" << "10" << "homeLatitudeEdit" << false;
    QTest::newRow("latitude not a number") << "north" << "10" << "homeLatitudeEdit" << false;
    QTest::newRow("longitude out of range") << "35" << "-181" << "homeLongitudeEdit" << false;
    QTest::newRow("longitude missing") << "35" << "" << "homeLongitudeEdit" << false;
    QTest::newRow("no home") << "" << "" << QString() << false;
}

void AlertsPartTest::homeInput()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, markedBox);
    QFETCH(bool, filterOn);
    // A good home and a distance to start from.
    typeHome(QStringLiteral("34.05"), QStringLiteral("-118.25"));
    type("withinKmEdit", QStringLiteral("500"));
    QVERIFY(m_settings->rules(4).home);

    typeHome(latitude, longitude);
    const bool valid = markedBox.isEmpty();
    for (const char *box : {"homeLatitudeEdit", "homeLongitudeEdit"}) {
        const bool marked = QLatin1String(box) == markedBox;
        QCOMPARE(!child<QLineEdit>(box)->toolTip().isEmpty(), marked);
    }
    QCOMPARE(child<QLabel>("homeProblemLabel")->isVisible(), !valid);
    // Bad input stores nothing: the last good home stays stored, and the filter is off meanwhile.
    QCOMPARE(m_settings->text(AlertSettings::HomeLatitude), valid ? latitude : QStringLiteral("34.05"));
    QCOMPARE(m_settings->text(AlertSettings::HomeLongitude), valid ? longitude : QStringLiteral("-118.25"));
    QCOMPARE(m_settings->rules(4).home.has_value(), filterOn);
    QCOMPARE(child<QLineEdit>("withinKmEdit")->isEnabled(), filterOn);
}

void AlertsPartTest::zonePosition()
{
    // The zone's boxes count longitude west; home counts it east.
    m_t->m().settings().set(LiveSettings::Latitude, QStringLiteral("34.05"));
    m_t->m().settings().set(LiveSettings::Longitude, QStringLiteral("118.25"));
    QTest::mouseClick(child<QPushButton>("zonePositionButton"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("homeLatitudeEdit")->text(), QStringLiteral("34.05"));
    QCOMPARE(child<QLineEdit>("homeLongitudeEdit")->text(), QStringLiteral("-118.25"));
    const std::optional<GeoPoint> home = m_settings->home();
    QVERIFY(home);
    QCOMPARE(home->longitude, -118.25);
}

void AlertsPartTest::refreshPeriod_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("60 ticks of 0.7 s") << "60" << "every 42 s";
    QTest::newRow("700, the default") << "700" << "every 8 min 10 s";
    QTest::newRow("701: rounded up to 710 ticks") << "701" << "every 8 min 17 s";
    QTest::newRow("no number: every 10 ticks") << "abc" << "every 7 s";
}

void AlertsPartTest::refreshPeriod()
{
    QFETCH(QString, box);
    QFETCH(QString, shown);
    type("refreshEdit", box);
    QCOMPARE(child<QLabel>("refreshPeriodLabel")->text(), shown);
    QCOMPARE(shown, RefreshPeriod::text(box));
}

void AlertsPartTest::refreshPeriodWhenSet_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1400 from the settings file") << "1400" << "every 16 min 20 s";
    QTest::newRow("5: at least ten ticks") << "5" << "every 7 s";
}

void AlertsPartTest::refreshPeriodWhenSet()
{
    // A value that reaches the box from the settings, not typed, shows its period too; the box's unit is the
    // timer's tick, never the second.
    QFETCH(QString, value);
    QFETCH(QString, shown);
    m_t->m().settings().set(LiveSettings::Refresh, value);
    QCOMPARE(child<QLineEdit>("refreshEdit")->text(), value);
    QCOMPARE(child<QLabel>("refreshPeriodLabel")->text(), shown);
    QCOMPARE(child<QLabel>("refreshUnitLabel")->text(), QStringLiteral("ticks"));
    QVERIFY(!m_dialog->findChild<QLabel *>(QStringLiteral("secondsLabel")));
}

void AlertsPartTest::realTimeToggleTold()
{
    auto *part = m_dialog->findChild<AlertsPart *>();
    QVERIFY(part);
    QSignalSpy told(part, &AlertsPart::realTimeToggled);
    auto *check = child<QCheckBox>("realTimeCheck");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(0).at(0).toBool(), false);
    QCOMPARE(told.at(1).at(0).toBool(), true);
}

QTEST_MAIN(AlertsPartTest)
#include "tst_alertspart.moc"
