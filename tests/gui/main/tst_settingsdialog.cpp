#include "FakeAlarm.h"
#include "ServiceRecorder.h"
#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "FakeWindowHub.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "gui/settings/TagColor.h"
#include "gui/settings/SettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

using S = LiveSettings;

// One Settings dialog over a ProgramParts of its own, created hidden as the start-up load creates it.
struct DialogFixture
{
    DialogFixture()
    {
        QObject::connect(&m().startup(), &StartupLoad::settingsDialogNeeded, &m(), [this] {
            dialog = std::make_unique<SettingsDialog>(
                WindowServices::settingsDialog(m(), t.refresh, alarm, log, hits, links), &hub);
        });
    }
    ProgramParts &m() { return t.m(); }
    // The start-up load, which creates the dialog, then shows it.
    void loadAndShow()
    {
        m().loadSettings(&log);
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        dialog->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    template <class T = QWidget>
    T *child(const QString &name) const
    {
        T *w = dialog->findChild<T *>(name);
        Q_ASSERT(w);
        return w;
    }
    QString stored(const QString &name) const { return t.settings.values.value(name); }
    // A user's paste into a text box: the whole text arrives at once.
    void paste(const QString &box, const QString &text)
    {
        auto *e = child<QLineEdit>(box);
        e->setFocus();
        e->selectAll();
        QApplication::clipboard()->setText(text);
        e->paste();
    }

    TestModule t;
    FakeWindowHub hub;
    FakeAlarm alarm;
    FakeHitSink hits;
    ServiceRecorder log;
    FakeLinkService links;
    std::unique_ptr<SettingsDialog> dialog;
};

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsLoadedSettings();
    void colourBoxCycle_data();
    void colourBoxCycle();
    void positionBoxes_data();
    void positionBoxes();
    void positionPageOfTypedDegrees_data();
    void positionPageOfTypedDegrees();
    void alarmReset();
    void checkBoxesStore_data();
    void checkBoxesStore();
    void logCloseRule_data();
    void logCloseRule();
    void logOptionCheckAfterShowing();
    void zonePick_data();
    void zonePick();
    void typedZoneIsNoPick_data();
    void typedZoneIsNoPick();
    void textBoxesStoredWhenLeft();
    void closeSteps_data();
    void closeSteps();
    void buttonsReachTheirServices();
};

void TestSettingsDialog::showsLoadedSettings()
{
    DialogFixture f;
    f.t.settings.values = {{"Refresh", "65"},          {"Area", "Seattle Area"}, {"EnableAlarmSound", "1"},
                           {"StrongerDisplay", "1"},   {"Color1", "8"},          {"EdgeDetect", "2"},
                           {"LogAll", "False"},        {"Alert", "4"},           {"StartWOS", "1"}};
    f.loadAndShow();
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(f.child<QLineEdit>("refreshEdit")->text(), QStringLiteral("65"));
    QCOMPARE(f.child<QLineEdit>("alertEdit")->text(), QStringLiteral("4"));
    // "Bar Left" (greyed) is left empty; it is no copy of the alert threshold.
    QCOMPARE(f.child<QLineEdit>("barLeftEdit")->text(), QString());
    QVERIFY(!f.child("barLeftLabel")->isEnabled());
    QCOMPARE(f.child<QLineEdit>("alarmToneEdit")->text(), QStringLiteral("10"));
    QCOMPARE(f.child<QLineEdit>("edgeOffsetEdit")->text(), QStringLiteral("900"));
    QCOMPARE(f.child<QComboBox>("zoneBox")->currentText(), QStringLiteral("Seattle Area"));
    QCOMPARE(f.child<QComboBox>("zoneBox")->count(), Zones::count());
    QCOMPARE(f.child<QComboBox>("strongestBox")->currentText(), QStringLiteral("Update on refresh!"));
    QVERIFY(f.child<QCheckBox>("alarmSoundCheck")->isChecked());
    QCOMPARE(f.child<QLabel>("alarmSoundLabel")->text(), QStringLiteral("Enabled"));
    QVERIFY(f.child<QCheckBox>("worldSnapshotCheck")->isChecked());
    QVERIFY(f.child<QCheckBox>("startAtLoginCheck")->isChecked());
    QVERIFY(f.child<QRadioButton>("ignoreOption")->isChecked());
    QVERIFY(!f.child<QRadioButton>("logAllOption")->isChecked() && !f.child<QRadioButton>("logOnlyForOption")->isChecked());
    QVERIFY(!f.child<QRadioButton>("logAllOption")->isEnabled());
    QVERIFY(!f.child("latitudeEdit")->isEnabled());
    QCOMPARE(f.child("locationColourBox")->palette().color(QPalette::Window),
             f.dialog->palette().color(QPalette::Active, QPalette::Window));
    QCOMPARE(f.t.autostart.entry, QStringLiteral("/usr/bin/tremorlight"));
    // Entry 8 follows the desktop's scheme when it changes.
    QPalette dark = f.dialog->palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    f.dialog->setPalette(dark);
    QCOMPARE(f.child("locationColourBox")->palette().color(QPalette::Window), QColor(40, 40, 40));
}

void TestSettingsDialog::colourBoxCycle_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("firstNumbers");
    QTest::newRow("magnitude box from 0") << 0 << "0" << QList<int>{1, 2, 3};
    QTest::newRow("time box from 15: 16 then 0") << 2 << "15" << QList<int>{16, 0, 1};
    QTest::newRow("location box from 7: desktop colour next") << 1 << "7" << QList<int>{8, 9, 10};
}

void TestSettingsDialog::colourBoxCycle()
{
    QFETCH(int, box);
    QFETCH(QString, start);
    QFETCH(QList<int>, firstNumbers);
    DialogFixture f;
    f.t.settings.values.insert(QStringLiteral("Color%1").arg(box), start);
    f.loadAndShow();
    auto *picture = f.child(QLatin1String(std::array{"magnitudeColourBox", "locationColourBox", "timeColourBox"}[size_t(box)]));
    const QString name = QStringLiteral("Color%1").arg(box);
    for (int i = 0; i < 17; ++i) {
        QTest::mouseClick(picture, Qt::LeftButton);
        const int n = f.m().settings().colorNumber(box);
        QCOMPARE(f.stored(name), QString::number(n));
        QCOMPARE(f.child<QLabel>("colourNumberLabel")->text(), QString::number(n));
        QCOMPARE(picture->palette().color(QPalette::Window), TagColor::of(n, f.dialog->palette()));
        if (i < firstNumbers.size())
            QCOMPARE(n, firstNumbers[i]);
    }
    QCOMPARE(f.stored(name), start);
    // Colorize is off: no compact display is re-laid out.
    QVERIFY(!f.hub.calls.contains(QStringLiteral("layoutActiveBar")));
    QCOMPARE(TagColor::of(16, f.dialog->palette()), QColor(Qt::black));
}

void TestSettingsDialog::positionBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("northern decimal latitude") << "latitudeEdit" << "48.85" << true;
    QTest::newRow("southern latitude") << "latitudeEdit" << "-33.87" << true;
    // Longitudes count west, as the regional pages name them: east is negative.
    QTest::newRow("western decimal longitude") << "longitudeEdit" << "118.25" << true;
    QTest::newRow("eastern longitude") << "longitudeEdit" << "-151" << true;
    QTest::newRow("the pole") << "latitudeEdit" << "-90" << true;
    QTest::newRow("the date line") << "longitudeEdit" << "180" << true;
    QTest::newRow("latitude past the pole") << "latitudeEdit" << "90.5" << false;
    QTest::newRow("longitude past the date line") << "longitudeEdit" << "-180.01" << false;
    QTest::newRow("latitude of a longitude") << "latitudeEdit" << "151" << false;
    QTest::newRow("a lone minus") << "latitudeEdit" << "-" << false;
    QTest::newRow("words") << "longitudeEdit" << "east" << false;
    QTest::newRow("a number and words") << "longitudeEdit" << "12 east" << false;
}

void TestSettingsDialog::positionBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    DialogFixture f;
    f.loadAndShow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    const QStringList storedBefore = f.t.settings.values.keys();
    QTest::mouseClick(f.child("latLongCheck"), Qt::LeftButton);
    auto *e = f.child<QLineEdit>(box);
    QVERIFY(e->isEnabled());
    const QColor normal = e->palette().color(QPalette::Base);
    QTest::mouseClick(e, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), e);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(e->text(), typed);
    const auto s = box == QLatin1String("latitudeEdit") ? S::Latitude : S::Longitude;
    QCOMPARE(f.m().settings().text(s), typed);
    // Marked while it is no position, and told why.
    QCOMPARE(e->palette().color(QPalette::Base) != normal, !valid);
    QCOMPARE(e->toolTip().isEmpty(), valid);
    // Position boxes are never stored.
    QCOMPARE(f.t.settings.values.keys(), storedBefore);
    // Emptied, the box is no longer marked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(f.m().settings().text(s), QString());
    QCOMPARE(e->palette().color(QPalette::Base), normal);
    QVERIFY(e->toolTip().isEmpty());
}

void TestSettingsDialog::positionPageOfTypedDegrees_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("page");
    QTest::newRow("33/117 is San Diego's page") << "33" << "117" << "/recenteqs/Maps/117-33.html";
    QTest::newRow("halves round to even") << "33.5" << "-117.5" << "/recenteqs/Maps/-118-34.html";
    QTest::newRow("south and east") << "-33.87" << "-151.21" << "/recenteqs/Maps/-151--34.html";
    QTest::newRow("words read as 0") << "north" << "west" << "/recenteqs/Maps/0-0.html";
}

void TestSettingsDialog::positionPageOfTypedDegrees()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, page);
    DialogFixture f;
    f.loadAndShow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    QTest::mouseClick(f.child("latLongCheck"), Qt::LeftButton);
    QTest::mouseClick(f.child("latitudeEdit"), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), latitude);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.child("longitudeEdit"));
    QTest::keyClicks(QApplication::focusWidget(), longitude);
    QCOMPARE(f.child<QLineEdit>("latitudeEdit")->text(), latitude);
    QCOMPARE(f.child<QLineEdit>("longitudeEdit")->text(), longitude);
    QCOMPARE(Zones::selectFeedUrl(f.m().settings(), f.m().servers()),
             f.m().servers().base(QStringLiteral("pasadena")) + page);
}

void TestSettingsDialog::alarmReset()
{
    DialogFixture f;
    f.loadAndShow();
    f.paste(QStringLiteral("alarmToneEdit"), QStringLiteral("25"));
    f.paste(QStringLiteral("alarmPeriodEdit"), QStringLiteral("3"));
    QCOMPARE(f.stored(QStringLiteral("AlarmTone")), QStringLiteral("25"));
    QCOMPARE(f.stored(QStringLiteral("AlarmPeriod")), QStringLiteral("3"));
    QTest::mouseClick(f.child("resetAlarmButton"), Qt::LeftButton);
    QCOMPARE(f.stored(QStringLiteral("AlarmTone")), QStringLiteral("10"));
    QCOMPARE(f.stored(QStringLiteral("AlarmPeriod")), QStringLiteral("7"));
    QCOMPARE(f.child<QLineEdit>("alarmToneEdit")->text(), QStringLiteral("10"));
    QCOMPARE(f.child<QLineEdit>("alarmPeriodEdit")->text(), QStringLiteral("7"));
}

void TestSettingsDialog::checkBoxesStore_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("Colorize Bar tags keeps its blank") << "colorizeCheck" << "Colorize" << " 1";
    QTest::newRow("Save size and position") << "keepPositionCheck" << "KeepPosition" << "1";
    QTest::newRow("Sound is") << "alarmSoundCheck" << "EnableAlarmSound" << "1";
    QTest::newRow("Log") << "logCheck" << "EnableLog" << "1";
    QTest::newRow("Start with Windows") << "startAtLoginCheck" << "StartWOS" << "1";
}

void TestSettingsDialog::checkBoxesStore()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, value);
    DialogFixture f;
    f.loadAndShow();
    f.hub.setActiveBar(2);
    QTest::mouseClick(f.child(box), Qt::LeftButton);
    QCOMPARE(f.stored(name), value);
    if (box == QLatin1String("alarmSoundCheck"))
        QCOMPARE(f.child<QLabel>("alarmSoundLabel")->text(), QStringLiteral("Enabled"));
    if (box == QLatin1String("colorizeCheck"))
        QCOMPARE(f.hub.calls, QStringList{QStringLiteral("layoutActiveBar")});
    if (box == QLatin1String("startAtLoginCheck")) {
        QCOMPARE(f.t.autostart.entry, QStringLiteral("/usr/bin/tremorlight"));
        QTest::mouseClick(f.child(box), Qt::LeftButton);
        QVERIFY(f.t.autostart.entry.isEmpty());
    }
}

void TestSettingsDialog::logCloseRule_data()
{
    QTest::addColumn<QString>("storedLogAll");
    QTest::addColumn<bool>("closeAfterTicking");
    QTest::newRow("no choice yet: Close waits for one") << "False" << false;
    QTest::newRow("All chosen") << "True" << true;
}

void TestSettingsDialog::logCloseRule()
{
    QFETCH(QString, storedLogAll);
    QFETCH(bool, closeAfterTicking);
    DialogFixture f;
    f.t.settings.values.insert(QStringLiteral("LogAll"), storedLogAll);
    f.loadAndShow();
    auto *close = f.child("closeButton");
    QVERIFY(close->isEnabled());
    QTest::mouseClick(f.child("logCheck"), Qt::LeftButton);
    QVERIFY(f.child("logAllOption")->isEnabled() && f.child("logCityEdit")->isEnabled());
    QCOMPARE(close->isEnabled(), closeAfterTicking);
    QTest::mouseClick(f.child("logOnlyForOption"), Qt::LeftButton);
    QVERIFY(close->isEnabled());
    QCOMPARE(f.m().settings().text(S::LogAll), QStringLiteral("1"));
    // Unticked, the choice no longer matters.
    QTest::mouseClick(f.child("logCheck"), Qt::LeftButton);
    QVERIFY(close->isEnabled());
    QVERIFY(!f.child("logOnlyForOption")->isEnabled());
}

void TestSettingsDialog::logOptionCheckAfterShowing()
{
    DialogFixture f;
    f.t.settings.values = {{"EnableLog", "1"}, {"LogAll", "False"}};
    f.m().loadSettings(&f.log);
    QVERIFY(!f.child("closeButton")->isEnabled());
    auto *timer1 = f.dialog->findChild<QTimer *>(QStringLiteral("logCheckTimer"));
    QVERIFY(!timer1->isActive());
    f.dialog->showModeless();
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 200);
    QVERIFY(!f.child<QRadioButton>("logAllOption")->isChecked());
    QTRY_VERIFY(f.child<QRadioButton>("logAllOption")->isChecked());
    QVERIFY(f.child("closeButton")->isEnabled());
    QVERIFY(!timer1->isActive());
}

void TestSettingsDialog::zonePick_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("feedPath");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("typedBefore");
    QTest::newRow("Salinas shares San Jose's page") << "Salinas, CA" << "Salinas, CA" << "/recenteqs/Maps/121-37.html"
                                                    << 699 << "";
    QTest::newRow("a heading empties the box") << "* ALASKA" << "" << "" << 0 << "";
    // Opening the list ends the typing; the click on the entry is still a pick.
    QTest::newRow("the typed text picked from the list")
        << "San Diego, CA" << "San Diego, CA" << "/recenteqs/Maps/117-33.html" << 699 << "San Diego, CA";
}

void TestSettingsDialog::zonePick()
{
    QFETCH(QString, zone);
    QFETCH(QString, boxText);
    QFETCH(QString, feedPath);
    QFETCH(int, counter);
    QFETCH(QString, typedBefore);
    DialogFixture f;
    f.loadAndShow();
    auto *combo = f.child<QComboBox>("zoneBox");
    const int index = Zones::indexOf(zone);
    if (!typedBefore.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        combo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typedBefore);
        QVERIFY(!f.t.settings.values.contains(QStringLiteral("Area")));
    }
    // The user opens the list and clicks the entry.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    list->scrollTo(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    QTRY_VERIFY(!list->isVisible());

    QCOMPARE(combo->currentText(), boxText);
    QCOMPARE(f.m().settings().text(S::Area), boxText);
    QCOMPARE(f.m().feed().feedUrl(), feedPath.isEmpty() ? QString() : f.m().servers().base(QStringLiteral("pasadena")) + feedPath);
    QCOMPARE(f.stored(QStringLiteral("Area")), boxText);
    QCOMPARE(f.t.refresh.counter(), counter);
}

void TestSettingsDialog::typedZoneIsNoPick_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commitKey");
    QTest::newRow("exact case + Return") << "Long Valley Area" << int(Qt::Key_Return);
    QTest::newRow("lower case + Return") << "long valley area" << int(Qt::Key_Return);
    QTest::newRow("lower case + Tab") << "long valley area" << int(Qt::Key_Tab);
}

void TestSettingsDialog::typedZoneIsNoPick()
{
    QFETCH(QString, typed);
    QFETCH(int, commitKey);
    DialogFixture f;
    f.loadAndShow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    auto *combo = f.child<QComboBox>("zoneBox");
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    // The keys go where a user's keys go: to the widget that has the focus.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(commitKey));
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(f.m().settings().text(S::Area), typed);
    QVERIFY(!f.t.settings.values.contains(QStringLiteral("Area")));
    QCOMPARE(f.t.refresh.counter(), 0);
    QCOMPARE(f.m().feed().feedUrl(), QString());
    // A choice from the list afterwards is still a pick.
    combo->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f.stored(QStringLiteral("Area")), combo->currentText());
    QVERIFY(Zones::indexOf(combo->currentText()) >= 0);
}

void TestSettingsDialog::textBoxesStoredWhenLeft()
{
    DialogFixture f;
    f.loadAndShow();
    auto *refresh = f.child<QLineEdit>("refreshEdit");
    refresh->setFocus();
    refresh->selectAll();
    QTest::keyClicks(refresh, QStringLiteral("120"));
    QCOMPARE(f.m().settings().text(S::Refresh), QStringLiteral("120"));
    QVERIFY(!f.t.settings.values.contains(QStringLiteral("Refresh")));
    f.child("alertEdit")->setFocus();
    QCOMPARE(f.stored(QStringLiteral("Refresh")), QStringLiteral("120"));
}

void TestSettingsDialog::closeSteps_data()
{
    QTest::addColumn<int>("activeBar");
    QTest::addColumn<bool>("logging");
    QTest::addColumn<QStringList>("hubCalls");
    QTest::addColumn<QStringList>("logCalls");
    QTest::newRow("main window in use") << 0 << false << QStringList{"raiseSettingsButton"} << QStringList{};
    QTest::newRow("short bar in use, logging")
        << 1 << true << QStringList{"layoutActiveBar"} << QStringList{"appendEventLog", "updateShowLogLink"};
    QTest::newRow("long tag in use") << 2 << false << QStringList{"layoutActiveBar"} << QStringList{};
}

void TestSettingsDialog::closeSteps()
{
    QFETCH(int, activeBar);
    QFETCH(bool, logging);
    QFETCH(QStringList, hubCalls);
    QFETCH(QStringList, logCalls);
    DialogFixture f;
    if (logging)
        f.t.settings.values.insert(QStringLiteral("EnableLog"), QStringLiteral("1"));
    f.loadAndShow();
    f.log.calls.clear(); // the load's own "Show log" update
    f.m().eventTable().addRow({QStringLiteral("3.1")});
    f.hub.setActiveBar(activeBar);
    QTest::mouseClick(f.child("hideOption"), Qt::LeftButton);
    QTest::mouseClick(f.child("closeButton"), Qt::LeftButton);

    QVERIFY(!f.dialog->isVisible());
    QVERIFY(!f.dialog->findChild<QTimer *>(QStringLiteral("logCheckTimer"))->isActive());
    QCOMPARE(f.hub.calls, hubCalls);
    QCOMPARE(f.log.calls, logCalls);
    QCOMPARE(f.stored(QStringLiteral("LogAll")), QStringLiteral("True"));
    QCOMPARE(f.stored(QStringLiteral("EdgeDetect")), QStringLiteral("1"));
    // Hidden, never unloaded: showing it again keeps its values.
    f.dialog->showModeless();
    QVERIFY(f.child<QRadioButton>("hideOption")->isChecked());
}

void TestSettingsDialog::buttonsReachTheirServices()
{
    DialogFixture f;
    f.loadAndShow();
    QStringList asked;
    std::function<void(bool yes)> answer;
    f.dialog->setResetQuestion([&](const QString &title, const QString &, std::function<void(bool)> answered) {
        asked << title;
        answer = std::move(answered);
    });
    QTest::mouseClick(f.child("testAlarmButton"), Qt::LeftButton);
    QTest::mouseClick(f.child("resetHitMapButton"), Qt::LeftButton);
    std::exchange(answer, {})(false);
    QCOMPARE(f.hits.resets, 0);
    QTest::mouseClick(f.child("resetHitMapButton"), Qt::LeftButton);
    // Nothing is emptied before the answer comes.
    QCOMPARE(f.hits.resets, 0);
    std::exchange(answer, {})(true);
    QCOMPARE(f.alarm.played, 1);
    QCOMPARE(f.hits.resets, 1);
    QCOMPARE(asked, QStringList(2, QStringLiteral("Please confirm")));
    auto *showLog = f.child("showLogLink");
    QVERIFY(!showLog->isEnabled());
    f.m().settings().setShowLogEnabled(true);
    QVERIFY(showLog->isEnabled());
    QTest::mouseClick(showLog, Qt::LeftButton);
    QCOMPARE(f.links.opened, QStringList{f.m().folders().logPath()});
    auto *strongest = f.child<QComboBox>("strongestBox");
    strongest->setCurrentIndex(1);
    emit strongest->activated(1);
    QCOMPARE(f.stored(QStringLiteral("StrongerDisplay")), QStringLiteral("1"));
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
