#include "TestModule.h"
#include "core/feeds/Zones.h"
#include "platform/QSettingsBackend.h"
#include "core/settings/TextNumber.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestLoadSettings : public QObject
{
    Q_OBJECT
private slots:
    void cleanStoreTakesDefaultValues();
    void startCounters_data();
    void startCounters();
    void storedValuesReachTheBoxes_data();
    void storedValuesReachTheBoxes();
    void absurdNumbers_data();
    void absurdNumbers();
    void typedNumbersStayInRange_data();
    void typedNumbersStayInRange();
    void windowsAreTouchedInOrder();
    void startWithWindowsFollowsTheBoxEveryStart();
    void machineIdIsKeptAndRemade();
    void fileStore_data();
    void fileStore();
    void unreadableFileIsKeptAndStartedAfresh_data();
    void unreadableFileIsKeptAndStartedAfresh();
};

void TestLoadSettings::cleanStoreTakesDefaultValues()
{
    TestModule t;
    t.m().loadSettings();
    LiveSettings &s = t.m().settings();
    QCOMPARE(s.text(LiveSettings::Refresh), QStringLiteral("700"));
    QCOMPARE(s.text(LiveSettings::Alert), QStringLiteral("3.5"));
    QCOMPARE(s.text(LiveSettings::AlarmTone), QStringLiteral("10"));
    QCOMPARE(s.text(LiveSettings::AlarmPeriod), QStringLiteral("7"));
    QCOMPARE(s.text(LiveSettings::EdgeOffset), QStringLiteral("900"));
    QCOMPARE(s.text(LiveSettings::Area), QStringLiteral("Area Select"));
    QCOMPARE(s.text(LiveSettings::LogAll), QStringLiteral("0")); // "All" selected
    QVERIFY(s.ticked(LiveSettings::WorldSnapshot));
    QVERIFY(!s.ticked(LiveSettings::EnableLog));
    QVERIFY(!s.ticked(LiveSettings::KeepPosition));
    QCOMPARE(s.text(LiveSettings::BarLeft), QString());
    QCOMPARE(t.m().feed().zoneIndex(), 0);
    QCOMPARE(t.m().folders().dataFolder(), t.documents() + QStringLiteral("/Tremorlight"));
    // Only the counters and the id are written by a clean start.
    QCOMPARE(QStringList(t.settings.values.keys()),
             (QStringList{"MacID", "RunTime", "ad", "noBother"}));
}

void TestLoadSettings::startCounters_data()
{
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("noBother");
    QTest::addColumn<QString>("runTimeAfter");
    QTest::addColumn<QString>("adAfter");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<QString>("noBotherAfter");
    QTest::newRow("first start") << "" << "" << "" << "1" << " 1" << true << "2";
    QTest::newRow("second start") << "1" << " 1" << "2" << "2" << " 2" << true << "1";
    QTest::newRow("fourth start") << "3" << " 3" << "1" << "4" << " 4" << true << "1";
    QTest::newRow("fifth start") << "4" << " 4" << "1" << "5" << " 4" << false << "1";
    QTest::newRow("non-numeric ad") << "7" << "x" << "1" << "8" << " 1" << true << "1";
    QTest::newRow("ad without blank") << "2" << "2" << "5" << "3" << " 3" << true << "5";
}

void TestLoadSettings::startCounters()
{
    QFETCH(QString, runTime);
    QFETCH(QString, ad);
    QFETCH(QString, noBother);
    TestModule t;
    if (!runTime.isEmpty())
        t.settings.values.insert("RunTime", runTime);
    if (!ad.isEmpty())
        t.settings.values.insert("ad", ad);
    if (!noBother.isEmpty())
        t.settings.values.insert("noBother", noBother);
    t.m().loadSettings();
    QTEST(t.settings.values.value("RunTime"), "runTimeAfter");
    QTEST(t.settings.values.value("ad"), "adAfter");
    QTEST(t.m().identity().bannerDue(), "banner");
    QTEST(t.settings.values.value("noBother"), "noBotherAfter");
    QCOMPARE(t.m().identity().runCount(), t.settings.values.value("RunTime").toInt());
}

void TestLoadSettings::storedValuesReachTheBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("box");
    QTest::newRow("StrongerDisplay 1") << "StrongerDisplay" << "1" << int(LiveSettings::StrongerDisplay) << "1";
    QTest::newRow("StrongerDisplay half to even") << "StrongerDisplay" << "0.5" << int(LiveSettings::StrongerDisplay) << "0";
    QTest::newRow("LogAll False leaves no option") << "LogAll" << "False" << int(LiveSettings::LogAll) << "";
    QTest::newRow("LogAll True selects All") << "LogAll" << "True" << int(LiveSettings::LogAll) << "0";
    QTest::newRow("Area outside the list") << "Area" << "Atlantis" << int(LiveSettings::Area) << "Atlantis";
    QTest::newRow("Refresh kept as typed") << "Refresh" << "65" << int(LiveSettings::Refresh) << "65";
    QTest::newRow("Refresh not a number") << "Refresh" << "soon" << int(LiveSettings::Refresh) << "700";
    QTest::newRow("Alert not a number") << "Alert" << "high" << int(LiveSettings::Alert) << "3.5";
    QTest::newRow("EdgeOffset empty") << "EdgeOffset" << "" << int(LiveSettings::EdgeOffset) << "900";
    QTest::newRow("EdgeDetect rounded") << "EdgeDetect" << "1.6" << int(LiveSettings::EdgeDetect) << "2";
    QTest::newRow("Color1 number") << "Color1" << "12" << int(LiveSettings::Color1) << "12";
    QTest::newRow("Colorize with blank") << "Colorize" << " 1" << int(LiveSettings::Colorize) << "1";
    QTest::newRow("EnableLog garbage") << "EnableLog" << "yes" << int(LiveSettings::EnableLog) << "0";
    QTest::newRow("Bar Left does not show the alert") << "Alert" << "1.5" << int(LiveSettings::BarLeft) << "";
    QTest::newRow("Bar Left does not show its last edit") << "smBarLeft" << "2400" << int(LiveSettings::BarLeft) << "";
}

void TestLoadSettings::storedValuesReachTheBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(int, setting);
    TestModule t;
    t.settings.values.insert(name, stored);
    t.m().loadSettings();
    QTEST(t.m().settings().text(LiveSettings::Setting(setting)), "box");
    if (name == QLatin1String("Area"))
        QCOMPARE(t.m().feed().zoneIndex(), 0);
}

namespace {

// What shows how the load took a stored number.
enum class Seen { Box, RunTime, Ad, Banner, Grid, MachineId };

struct AbsurdCase
{
    const char *name;
    Seen seen;
    LiveSettings::Setting box;
    // What is seen after the load, for each of kAbsurd in turn.
    std::array<const char *, 6> expected;
};

const std::array<const char *, 6> kAbsurd = {"1e308", "-1e308", "NaN", "abc", "99999999999", "1e999"};

// Every value name the load reads as a number.
const AbsurdCase kAbsurdCases[] = {
    {"StrongerDisplay", Seen::Box, LiveSettings::StrongerDisplay, {"0", "0", "0", "0", "0", "0"}},
    {"EdgeOffset", Seen::Box, LiveSettings::EdgeOffset, {"1000000", "-1000000", "900", "900", "1000000", "1000000"}},
    {"EdgeDetect", Seen::Box, LiveSettings::EdgeDetect, {"0", "0", "0", "0", "0", "0"}},
    {"Color0", Seen::Box, LiveSettings::Color0, {"0", "0", "0", "0", "0", "0"}},
    {"Color1", Seen::Box, LiveSettings::Color1, {"0", "0", "0", "0", "0", "0"}},
    {"Color2", Seen::Box, LiveSettings::Color2, {"0", "0", "0", "0", "0", "0"}},
    {"KeepPosition", Seen::Box, LiveSettings::KeepPosition, {"0", "0", "0", "0", "0", "0"}},
    {"EnableLog", Seen::Box, LiveSettings::EnableLog, {"0", "0", "0", "0", "0", "0"}},
    {"Colorize", Seen::Box, LiveSettings::Colorize, {"0", "0", "0", "0", "0", "0"}},
    {"AlarmTone", Seen::Box, LiveSettings::AlarmTone, {"1000", "0", "10", "10", "1000", "1000"}},
    {"AlarmPeriod", Seen::Box, LiveSettings::AlarmPeriod, {"100", "0", "7", "7", "100", "100"}},
    {"EnableAlarmSound", Seen::Box, LiveSettings::EnableAlarmSound, {"0", "0", "0", "0", "0", "0"}},
    {"StartWOS", Seen::Box, LiveSettings::StartWOS, {"0", "0", "0", "0", "0", "0"}},
    {"Refresh", Seen::Box, LiveSettings::Refresh, {"65535", "0", "700", "700", "65535", "65535"}},
    {"Alert", Seen::Box, LiveSettings::Alert, {"10", "-10", "3.5", "3.5", "10", "10"}},
    {"BarTop", Seen::Box, LiveSettings::BarTop, {"1000000", "-1000000", "", "", "1000000", "1000000"}},
    // The stored count after this start.
    {"RunTime", Seen::RunTime, {}, {"1", "1", "1", "1", "1", "1"}},
    // The stored banner count after this start, and whether the banner shows.
    {"ad", Seen::Ad, {}, {"1e308", " 1", " 1", " 1", "99999999999", "1e999"}},
    {"ad", Seen::Banner, {}, {"false", "true", "true", "true", "false", "false"}},
    {"Grid", Seen::Grid, {}, {"false", "false", "false", "false", "false", "false"}},
    // "new": a new id is made and stored.
    {"MacID", Seen::MachineId, {}, {"new", "new", "new", "new", "new", "new"}},
};

} // namespace

void TestLoadSettings::absurdNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("seen");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("expected");
    for (const AbsurdCase &c : kAbsurdCases) {
        for (size_t i = 0; i < kAbsurd.size(); ++i) {
            const char *what = c.seen == Seen::Banner ? " (banner)" : "";
            QTest::addRow("%s = %s%s", c.name, kAbsurd[i], what)
                << QString::fromLatin1(c.name) << QString::fromLatin1(kAbsurd[i]) << int(c.seen) << int(c.box)
                << QString::fromLatin1(c.expected[i]);
        }
    }
    // Values the program writes itself stay as they are.
    QTest::newRow("Refresh in range") << "Refresh" << "65" << int(Seen::Box) << int(LiveSettings::Refresh) << "65";
    QTest::newRow("Alert in range") << "Alert" << "-0.5" << int(Seen::Box) << int(LiveSettings::Alert) << "-0.5";
    QTest::newRow("EdgeDetect 2") << "EdgeDetect" << "2" << int(Seen::Box) << int(LiveSettings::EdgeDetect) << "2";
    QTest::newRow("EdgeDetect 2.5 rounds to 2") << "EdgeDetect" << "2.5" << int(Seen::Box)
                                                 << int(LiveSettings::EdgeDetect) << "2";
    QTest::newRow("EdgeDetect 2.6 rounds to 3, no option") << "EdgeDetect" << "2.6" << int(Seen::Box)
                                                            << int(LiveSettings::EdgeDetect) << "0";
    QTest::newRow("Color 16") << "Color2" << "16" << int(Seen::Box) << int(LiveSettings::Color2) << "16";
    QTest::newRow("Color 17") << "Color2" << "17" << int(Seen::Box) << int(LiveSettings::Color2) << "0";
    QTest::newRow("BarTop in range") << "BarTop" << "4500" << int(Seen::Box) << int(LiveSettings::BarTop) << "4500";
    QTest::newRow("RunTime 41") << "RunTime" << "41" << int(Seen::RunTime) << 0 << "42";
    QTest::newRow("RunTime at the top starts again") << "RunTime" << "999999999" << int(Seen::RunTime) << 0
                                                     << "1000000000";
    QTest::newRow("RunTime past the top starts again") << "RunTime" << "1000000000" << int(Seen::RunTime) << 0 << "1";
    QTest::newRow("ad 7") << "ad" << "7" << int(Seen::Banner) << 0 << "false";
    QTest::newRow("ad -3") << "ad" << "-3" << int(Seen::Ad) << 0 << " 1";
    QTest::newRow("MacID kept") << "MacID" << "4711" << int(Seen::MachineId) << 0 << "4711";
    QTest::newRow("MacID 0") << "MacID" << "0" << int(Seen::MachineId) << 0 << "new";
    QTest::newRow("MacID 1000000") << "MacID" << "1000000" << int(Seen::MachineId) << 0 << "new";
    QTest::newRow("MacID with letters") << "MacID" << "4711x" << int(Seen::MachineId) << 0 << "new";
}

void TestLoadSettings::absurdNumbers()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(int, seen);
    QFETCH(int, box);
    QFETCH(QString, expected);
    TestModule t;
    t.settings.values.insert(name, stored);
    bool grid = true;
    connect(&t.m().startup(), &StartupLoad::mainWindowNeeded, [&](bool on) { grid = on; });
    t.m().loadSettings();
    const LiveSettings &s = t.m().settings();
    switch (Seen(seen)) {
    case Seen::Box:
        QCOMPARE(s.text(LiveSettings::Setting(box)), expected);
        QCOMPARE(s.number(LiveSettings::Setting(box)), TextNumber::value(expected));
        break;
    case Seen::RunTime:
        QCOMPARE(t.settings.values.value("RunTime"), expected);
        QCOMPARE(QString::number(t.m().identity().runCount()), expected);
        break;
    case Seen::Ad:
        QCOMPARE(t.settings.values.value("ad"), expected);
        break;
    case Seen::Banner:
        QCOMPARE(t.m().identity().bannerDue() ? QStringLiteral("true") : QStringLiteral("false"), expected);
        break;
    case Seen::Grid:
        QCOMPARE(grid ? QStringLiteral("true") : QStringLiteral("false"), expected);
        break;
    case Seen::MachineId:
        if (expected == QLatin1String("new")) {
            QVERIFY(t.m().identity().machineId() != stored);
            QVERIFY(t.m().identity().machineId().toInt() >= 1 && t.m().identity().machineId().toInt() <= 999999);
            QCOMPARE(t.settings.values.value("MacID"), t.m().identity().machineId());
        } else {
            QCOMPARE(t.m().identity().machineId(), expected);
        }
        break;
    }
}

void TestLoadSettings::typedNumbersStayInRange_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("number");
    QTest::newRow("Refresh 1e308") << int(LiveSettings::Refresh) << "1e308" << 65535.0;
    QTest::newRow("Refresh -5") << int(LiveSettings::Refresh) << "-5" << 0.0;
    QTest::newRow("Refresh not a number") << int(LiveSettings::Refresh) << "soon" << 0.0;
    QTest::newRow("Alert 1e999") << int(LiveSettings::Alert) << "1e999" << 10.0;
    QTest::newRow("Alert 4.5") << int(LiveSettings::Alert) << "4.5" << 4.5;
    QTest::newRow("Bar Top -1e308") << int(LiveSettings::BarTop) << "-1e308" << -1e6;
    QTest::newRow("Bar Left 1e308") << int(LiveSettings::BarLeft) << "1e308" << 1e6;
    QTest::newRow("Bar Left 300") << int(LiveSettings::BarLeft) << "300" << 300.0;
    QTest::newRow("EdgeOffset 99999999999") << int(LiveSettings::EdgeOffset) << "99999999999" << 1e6;
    QTest::newRow("AlarmTone 99999999999") << int(LiveSettings::AlarmTone) << "99999999999" << 1000.0;
    QTest::newRow("AlarmPeriod -1e308") << int(LiveSettings::AlarmPeriod) << "-1e308" << 0.0;
    QTest::newRow("Latitude has no range") << int(LiveSettings::Latitude) << "123.5" << 123.5;
}

void TestLoadSettings::typedNumbersStayInRange()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    TestModule t;
    t.m().settings().set(LiveSettings::Setting(box), typed);
    QCOMPARE(t.m().settings().text(LiveSettings::Setting(box)), typed);
    QTEST(t.m().settings().number(LiveSettings::Setting(box)), "number");
}

void TestLoadSettings::windowsAreTouchedInOrder()
{
    TestModule t;
    t.settings.values.insert("Grid", "1");
    t.settings.values.insert("Refresh", "65");
    QStringList order;
    QString refreshAtMainWindow;
    connect(&t.m().startup(), &StartupLoad::settingsDialogNeeded, [&] { order << "dialog"; });
    connect(&t.m().startup(), &StartupLoad::mainWindowNeeded, [&](bool grid) {
        order << (grid ? "main with grid" : "main");
        refreshAtMainWindow = t.m().settings().text(LiveSettings::Refresh);
    });
    t.m().loadSettings();
    QCOMPARE(order, (QStringList{"dialog", "main with grid"}));
    // The main window loads while the boxes still hold their default values.
    QCOMPARE(refreshAtMainWindow, QStringLiteral("700"));
    QCOMPARE(t.m().settings().text(LiveSettings::Refresh), QStringLiteral("65"));
}

void TestLoadSettings::startWithWindowsFollowsTheBoxEveryStart()
{
    TestModule on;
    on.settings.values.insert("StartWOS", "1");
    on.m().loadSettings();
    QCOMPARE(on.autostart.entry, QStringLiteral("/usr/bin/tremorlight"));
    on.m().settings().setTicked(LiveSettings::StartWOS, false);
    QCOMPARE(on.autostart.entry, QString());
    QCOMPARE(on.settings.values.value("StartWOS"), QStringLiteral("0"));

    TestModule off;
    off.m().loadSettings();
    QCOMPARE(off.autostart.deletes, 1);
    QCOMPARE(off.autostart.writes, 0);
}

void TestLoadSettings::machineIdIsKeptAndRemade()
{
    TestModule t;
    t.m().loadSettings();
    const QString id = t.settings.values.value("MacID");
    QVERIFY(id.toInt() >= 1 && id.toInt() <= 999999);
    QCOMPARE(t.m().identity().machineId(), id);

    TestModule again;
    again.settings.values.insert("MacID", "4711");
    again.m().loadSettings();
    QCOMPARE(again.m().identity().machineId(), QStringLiteral("4711"));
    QCOMPARE(again.settings.values.value("MacID"), QStringLiteral("4711"));

    // The same second of the day gives the same id; another second another one.
    TestModule same;
    QCOMPARE(same.m().startup().newMachineId(), t.m().startup().newMachineId());
    same.clock.time = same.clock.time.addSecs(1);
    QVERIFY(same.m().startup().newMachineId() != t.m().startup().newMachineId());
}

void TestLoadSettings::fileStore_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string value") << QByteArray("[General]\nRefresh=65\n") << "Refresh" << "65";
    QTest::newRow("integer written by another tool") << QByteArray("[General]\nRefresh=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
                                                     << "Refresh" << "5";
    QTest::newRow("empty value") << QByteArray("[General]\nArea=\n") << "Area" << "";
    QTest::newRow("missing value") << QByteArray("[General]\nArea=Los Angeles\n") << "Alert" << "";
    QTest::newRow("comma written without quotes") << QByteArray("[General]\nArea=World, past hour (USGS)\n") << "Area"
                                                  << "World, past hour (USGS)";
    QTest::newRow("leading blank kept") << QByteArray("[General]\nad=\" 3\"\n") << "ad" << " 3";
}

void TestLoadSettings::fileStore()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Tremorlight.conf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QSettingsBackend backend(path);
    SettingsStore store(backend);
    QTEST(store.readSetting(name), "expected");
    // Every store is on disk at once.
    QVERIFY(store.storeSetting("ad", " 4"));
    QSettings check(path, QSettings::NativeFormat);
    QCOMPARE(check.value("ad").toString(), QStringLiteral(" 4"));
}

void TestLoadSettings::unreadableFileIsKeptAndStartedAfresh_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<bool>("canKeep"); // false: a folder full of files is in the way of Tremorlight.conf.broken
    QTest::addColumn<QString>("message");
    const QByteArray bytes("\xff\xfe[Gen\x01\neral\n==\n[[[\nRefresh\n");
    const QByteArray headerWithoutEnd("[General\nMacID=4711\nRunTime=41\n");
    const QString fresh = QStringLiteral("Settings file unreadable: kept as Tremorlight.conf.broken, starting fresh");
    QTest::newRow("bytes") << bytes << true << fresh;
    QTest::newRow("a group header without its end") << headerWithoutEnd << true << fresh;
    QTest::newRow("an earlier broken file is replaced") << headerWithoutEnd << true << fresh;
    QTest::newRow("cannot be kept") << bytes << false
                                    << QStringLiteral("Settings file unreadable: changes are not saved");
}

void TestLoadSettings::unreadableFileIsKeptAndStartedAfresh()
{
    QFETCH(QByteArray, garbage);
    QFETCH(bool, canKeep);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("Tremorlight.conf");
    const QString broken = path + ".broken";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(garbage);
    f.close();
    if (!canKeep) {
        QVERIFY(QDir().mkpath(broken));
        QFile inside(broken + "/a file");
        QVERIFY(inside.open(QIODevice::WriteOnly));
    } else if (QTest::currentDataTag() == QLatin1String("an earlier broken file is replaced")) {
        QFile earlier(broken);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier one");
    }

    // Two starts on the same file; one where the file stays unreadable (Qt parses a file once a process).
    QStringList said;
    QString machineId;
    for (int start = 1; start <= (canKeep ? 2 : 1); ++start) {
        QSettingsBackend backend(path);
        QCOMPARE(backend.readOnly(), !canKeep);
        TestModule t;
        ProgramParts::Platform platform = t.m().platform();
        platform.settings = &backend;
        ProgramParts m(platform, DataFolders::Locations(), ServerConfig());
        connect(&m.statusModel(), &StatusModel::problemReported, [&](const QString &text) { said << text; });
        m.loadSettings();
        if (start == 1)
            QCOMPARE(m.statusModel().status(1), message);
        if (canKeep) {
            // A fresh file that keeps what this start stored.
            QCOMPARE(backend.problem().isEmpty(), start == 2);
            QCOMPARE(m.identity().runCount(), start);
            if (start == 2)
                QCOMPARE(m.identity().machineId(), machineId);
            machineId = m.identity().machineId();
        }
    }
    QCOMPARE(said, QStringList{message});
    if (canKeep) {
        QFile back(broken);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), garbage);
        QSettings check(path, QSettings::NativeFormat);
        QCOMPARE(check.status(), QSettings::NoError);
        QCOMPARE(check.value("RunTime").toString(), QStringLiteral("2"));
        QCOMPARE(check.value("MacID").toString(), machineId);
    } else {
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), garbage);
    }
}

QTEST_GUILESS_MAIN(TestLoadSettings)
#include "tst_loadsettings.moc"
