#include "MemorySettingsBackend.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsCatalogue.h"
#include "core/settings/SettingsStore.h"

#include <QSet>
#include <QtTest>

using Key = SettingsCatalogue::Key;
Q_DECLARE_METATYPE(SettingsCatalogue::Key)
Q_DECLARE_METATYPE(LiveSettings::Setting)

// Users' settings files hold these names and text forms: every row spells the stored name itself, so a change of
// a name or a form in the catalogue shows here.
class TestSettingsCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void accessorWritesTheStoredForm_data() { everyStoredValue(); }
    void accessorWritesTheStoredForm();
    void accessorReadsTheStoredForm_data() { everyStoredValue(); }
    void accessorReadsTheStoredForm();
    void numbersReadWithTheirRange_data();
    void numbersReadWithTheirRange();
    void dialogBoxesKeepTheirStoredNames_data();
    void dialogBoxesKeepTheirStoredNames();
    void storedNamesAreUnique();

private:
    static void everyStoredValue();
};

namespace {

// No slot: a value with a single name.
constexpr int kNoSlot = std::numeric_limits<int>::min();

void row(const char *name, Key key, const QVariant &value, const QString &raw, int slot = kNoSlot)
{
    const QString stored = slot == kNoSlot ? QString::fromLatin1(name) : name + QString::number(slot);
    QTest::newRow(qPrintable(stored)) << key << slot << stored << value << raw;
}

void write(SettingsStore &store, Key key, int slot, const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        QVERIFY(store.storeNumber(key, value.toDouble()));
    else if (slot == kNoSlot)
        QVERIFY(store.storeSetting(key, value.toString()));
    else
        QVERIFY(store.storeSetting(key, slot, value.toString()));
}

} // namespace

// A value written through its accessor (a number: QVariant double; a text: QString) and its raw stored text.
void TestSettingsCatalogue::everyStoredValue()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("raw");

    const QString text = QStringLiteral("Text with  blanks, ümlaut");
    row("MacID", Key::MachineId, QStringLiteral("483920"), QStringLiteral("483920"));
    row("StrongerDisplay", Key::StrongerDisplay, QStringLiteral("1"), QStringLiteral("1"));
    row("Grid", Key::GridLines, 1.0, QStringLiteral("1"));
    row("RunTime", Key::RunCount, 12.0, QStringLiteral("12"));
    row("ad", Key::BannerShown, 3.0, QStringLiteral(" 3"));
    row("EdgeOffset", Key::EdgeOffset, QStringLiteral("900"), QStringLiteral("900"));
    row("EdgeDetect", Key::EdgeDetect, QStringLiteral("2"), QStringLiteral("2"));
    row("Color0", Key::Color0, QStringLiteral("4"), QStringLiteral("4"));
    row("Color1", Key::Color1, QStringLiteral("9"), QStringLiteral("9"));
    row("Color2", Key::Color2, QStringLiteral("15"), QStringLiteral("15"));
    row("KeepPosition", Key::KeepPosition, QStringLiteral("1"), QStringLiteral("1"));
    row("LogCity", Key::LogCity, text, text);
    row("EnableLog", Key::EnableLog, QStringLiteral("1"), QStringLiteral("1"));
    row("LogAll", Key::LogAll, QStringLiteral("False"), QStringLiteral("False"));
    row("noBother", Key::AboutYouCounter, 2.0, QStringLiteral("2"));
    row("Colorize", Key::Colorize, 1.0, QStringLiteral(" 1"));
    row("AlarmTone", Key::AlarmTone, QStringLiteral("25"), QStringLiteral("25"));
    row("AlarmPeriod", Key::AlarmPeriod, QStringLiteral("3"), QStringLiteral("3"));
    row("EnableAlarmSound", Key::EnableAlarmSound, QStringLiteral("1"), QStringLiteral("1"));
    row("Area", Key::Area, QStringLiteral("California"), QStringLiteral("California"));
    row("StartWOS", Key::StartWOS, QStringLiteral("0"), QStringLiteral("0"));
    row("Refresh", Key::Refresh, QStringLiteral("650"), QStringLiteral("650"));
    row("Alert", Key::Alert, QStringLiteral("4.5"), QStringLiteral("4.5"));
    row("smBarLeft", Key::BarLeft, QStringLiteral("120"), QStringLiteral("120"));
    row("BarTop", Key::BarTop, QStringLiteral("300"), QStringLiteral("300"));
    row("TopForm", Key::OnTop, 1.0, QStringLiteral("1"));
    row("shortTop", Key::ShortBarTop, 450.0, QStringLiteral(" 450"));
    row("shortLeft", Key::ShortBarLeft, -30.0, QStringLiteral("-30"));
    row("shortWidth", Key::ShortBarWidth, 7935.0, QStringLiteral(" 7935"));
    row("longTop", Key::LongTagTop, 600.0, QStringLiteral(" 600"));
    row("longLeft", Key::LongTagLeft, 0.0, QStringLiteral(" 0"));
    row("longWidth", Key::LongTagWidth, 19200.0, QStringLiteral(" 19200"));
    row("BarSqTop", Key::SquareBarTop, 1800.0, QStringLiteral("1800"));
    row("BarSqLeft", Key::SquareBarLeft, 15360.0, QStringLiteral("15360"));
    row("LastBig", Key::StrongestMagnitude, QStringLiteral("4.7"), QStringLiteral("4.7"));
    row("BigPlace", Key::StrongestPlace, text, text);
    row("BigTime", Key::StrongestTime, QStringLiteral("12:03:44"), QStringLiteral("12:03:44"));
    row("BigDate", Key::StrongestDate, QStringLiteral("2026/12/19"), QStringLiteral("2026/12/19"));
    row("LocalLat", Key::GraphLatitude, QStringLiteral("34.05"), QStringLiteral("34.05"));
    row("LocalLon", Key::GraphLongitude, QStringLiteral("-118.25"), QStringLiteral("-118.25"));
    row("Margin", Key::GraphMargin, QStringLiteral("5 %"), QStringLiteral("5 %"));
    row("User", Key::ReporterName, QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee"), 3);
    row("User", Key::ReporterName, QStringLiteral("Bo Ray"), QStringLiteral("Bo Ray"), 21);
    // A report sent without leaving the name field keeps its slot of -1.
    row("User", Key::ReporterName, QStringLiteral("Cy"), QStringLiteral("Cy"), -1);
    row("UserRep", Key::ReporterLastReport, QStringLiteral("12-19-2026"), QStringLiteral("12-19-2026"), 3);
    row("Tzip", Key::FeltZip, QStringLiteral("91101"), QStringLiteral("91101"));
    row("MySchool", Key::FeltSchool, text, text);
    row("320fix", Key::SkipHistoryBackup, QStringLiteral("1"), QStringLiteral("1"));
}

void TestSettingsCatalogue::accessorWritesTheStoredForm()
{
    QFETCH(Key, key);
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, raw);

    MemorySettingsBackend backend;
    SettingsStore store(backend);
    write(store, key, slot, value);
    QCOMPARE(backend.values, (QMap<QString, QString>{{name, raw}}));
}

void TestSettingsCatalogue::accessorReadsTheStoredForm()
{
    QFETCH(Key, key);
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, raw);

    MemorySettingsBackend backend;
    backend.values.insert(name, raw);
    const SettingsStore store(backend);
    if (value.typeId() == QMetaType::Double)
        QCOMPARE(store.readNumber(key), value.toDouble());
    else if (slot == kNoSlot)
        QCOMPARE(store.readSetting(key), value.toString());
    else
        QCOMPARE(store.readSetting(key, slot), value.toString());
}

// What the readers of numbers get from a stored text: missing, not a number, outside the range.
void TestSettingsCatalogue::numbersReadWithTheirRange_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<double>("expected");

    QTest::newRow("shortTop missing") << Key::ShortBarTop << QStringLiteral("shortTop") << QString() << 0.0;
    QTest::newRow("longTop far off") << Key::LongTagTop << QStringLiteral("longTop") << QStringLiteral("9e99")
                                       << SettingsCatalogue::kFarTwips;
    QTest::newRow("BarSqLeft not a number") << Key::SquareBarLeft << QStringLiteral("BarSqLeft")
                                            << QStringLiteral("left") << 0.0;
    QTest::newRow("BarSqTop leading number") << Key::SquareBarTop << QStringLiteral("BarSqTop")
                                             << QStringLiteral(" 1800 twips") << 1800.0;
    QTest::newRow("Grid outside") << Key::GridLines << QStringLiteral("Grid") << QStringLiteral("7") << 0.0;
    QTest::newRow("ad past the end") << Key::BannerShown << QStringLiteral("ad") << QStringLiteral("12") << 4.0;
    QTest::newRow("RunTime missing") << Key::RunCount << QStringLiteral("RunTime") << QString() << 0.0;
    QTest::newRow("Refresh too long") << Key::Refresh << QStringLiteral("Refresh") << QStringLiteral("99999")
                                      << 65535.0;
    QTest::newRow("Refresh missing") << Key::Refresh << QStringLiteral("Refresh") << QString() << 700.0;
    // No range: the plain text rule, whatever the size.
    QTest::newRow("TopForm any number") << Key::OnTop << QStringLiteral("TopForm") << QStringLiteral("-3") << -3.0;
    QTest::newRow("noBother large") << Key::AboutYouCounter << QStringLiteral("noBother") << QStringLiteral("1e6")
                                    << 1e6;
    QTest::newRow("320fix with text") << Key::SkipHistoryBackup << QStringLiteral("320fix")
                                      << QStringLiteral("1 (by hand)") << 1.0;
}

void TestSettingsCatalogue::numbersReadWithTheirRange()
{
    QFETCH(Key, key);
    QFETCH(QString, name);
    QFETCH(QString, raw);
    QFETCH(double, expected);

    MemorySettingsBackend backend;
    if (!raw.isNull())
        backend.values.insert(name, raw);
    QCOMPARE(SettingsStore(backend).readNumber(key), expected);
}

// Each box of the Settings dialog is stored, and loaded, under its own name and in its own form.
void TestSettingsCatalogue::dialogBoxesKeepTheirStoredNames_data()
{
    QTest::addColumn<LiveSettings::Setting>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("raw");

    using S = LiveSettings;
    const auto add = [](S::Setting box, const char *name, const QString &boxText, const QString &raw) {
        QTest::newRow(name) << box << QString::fromLatin1(name) << boxText << raw;
    };
    add(S::StrongerDisplay, "StrongerDisplay", QStringLiteral("1"), QStringLiteral("1"));
    add(S::EdgeOffset, "EdgeOffset", QStringLiteral("450"), QStringLiteral("450"));
    add(S::EdgeDetect, "EdgeDetect", QStringLiteral("2"), QStringLiteral("2"));
    add(S::Color0, "Color0", QStringLiteral("3"), QStringLiteral("3"));
    add(S::Color1, "Color1", QStringLiteral("5"), QStringLiteral("5"));
    add(S::Color2, "Color2", QStringLiteral("7"), QStringLiteral("7"));
    add(S::KeepPosition, "KeepPosition", QStringLiteral("1"), QStringLiteral("1"));
    add(S::LogCity, "LogCity", QStringLiteral("Pasadena"), QStringLiteral("Pasadena"));
    add(S::EnableLog, "EnableLog", QStringLiteral("1"), QStringLiteral("1"));
    add(S::LogAll, "LogAll", QStringLiteral("1"), QStringLiteral("False"));
    add(S::Colorize, "Colorize", QStringLiteral("1"), QStringLiteral(" 1"));
    add(S::AlarmTone, "AlarmTone", QStringLiteral("25"), QStringLiteral("25"));
    add(S::AlarmPeriod, "AlarmPeriod", QStringLiteral("3"), QStringLiteral("3"));
    add(S::EnableAlarmSound, "EnableAlarmSound", QStringLiteral("1"), QStringLiteral("1"));
    add(S::Area, "Area", QStringLiteral("Japan"), QStringLiteral("Japan"));
    add(S::StartWOS, "StartWOS", QStringLiteral("1"), QStringLiteral("1"));
    add(S::Refresh, "Refresh", QStringLiteral("650"), QStringLiteral("650"));
    add(S::Alert, "Alert", QStringLiteral("4.5"), QStringLiteral("4.5"));
    add(S::BarLeft, "smBarLeft", QStringLiteral("120"), QStringLiteral("120"));
    add(S::BarTop, "BarTop", QStringLiteral("300"), QStringLiteral("300"));
}

void TestSettingsCatalogue::dialogBoxesKeepTheirStoredNames()
{
    QFETCH(LiveSettings::Setting, box);
    QFETCH(QString, name);
    QFETCH(QString, boxText);
    QFETCH(QString, raw);

    MemorySettingsBackend backend;
    SettingsStore store(backend);
    LiveSettings written(store);
    written.set(box, boxText);
    QVERIFY(written.store(box));
    QCOMPARE(backend.values, (QMap<QString, QString>{{name, raw}}));
    QCOMPARE(LiveSettings::valueName(box), name);

    // "Bar Left" is stored, never loaded; "Only for" loads as nothing chosen.
    LiveSettings loaded(store);
    loaded.loadFromStore();
    const QString expected = box == LiveSettings::BarLeft ? LiveSettings::defaultValue(box)
                             : box == LiveSettings::LogAll ? LiveSettings::defaultValue(box)
                                                           : boxText;
    QCOMPARE(loaded.text(box), expected);
}

void TestSettingsCatalogue::storedNamesAreUnique()
{
    QSet<QString> names;
    for (int k = 0; k < SettingsCatalogue::Count; ++k) {
        const QString name = SettingsCatalogue::name(Key(k));
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(k)));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
    // A numbered value's names never meet a single name ("User" + "Rep..." is no number).
    for (const QString &name : std::as_const(names))
        for (const Key numbered : {Key::ReporterName, Key::ReporterLastReport})
            for (int n : {-1, 1, 20, 21})
                QVERIFY2(name != SettingsCatalogue::name(numbered, n), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestSettingsCatalogue)
#include "tst_settingscatalogue.moc"
