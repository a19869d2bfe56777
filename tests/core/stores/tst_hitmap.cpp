#include "FakeAlarm.h"
#include "ServiceRecorder.h"
#include "FakeLinkService.h"
#include "OpenBoxes.h"
#include "TestModule.h"
#include "WindowServices.h"
#include "gui/hitmap/HitMapWindow.h"
#include "core/stores/HitMap.h"
#include "gui/hitmap/HitMapView.h"
#include "core/feeds/MagnitudeScale.h"
#include "gui/settings/SettingsDialog.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {

// fields[1..7]: magnitude, date, time, latitude, longitude, depth, place.
QStringList hit(const QString &mag, const QString &lat, const QString &lon, const QString &place = "Fiji",
                const QString &date = "2007/07/11", const QString &time = "06:10:04")
{
    return {QString(), mag, date, time, lat, lon, "10", place};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QPoint findColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return {x, y};
    return {-1, -1};
}

void moveOver(HitMapView *map, const QPoint &picturePoint)
{
    const QPoint at = picturePoint + QPoint(1, 1);
    QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &move);
}

} // namespace

class TstHitMap : public QObject
{
    Q_OBJECT
private slots:
    void scale_data();
    void scale();
    void addHit_data();
    void addHit();
    void sameEventTwice();
    void replaySoon_data();
    void replaySoon();
    void replayKeepsEveryHit();
    void resetEmptiesTheFile();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void readBack_data();
    void readBack();
    void keys_data();
    void keys();
    void listClickFramesItsOwnDash();
    void closeBoxEmptiesTheRun();
};

void TstHitMap::scale_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("hex"); // the read-back text of the step's colour; empty for none
    QTest::newRow("0.3 rounds to 0, no colour") << "0.3" << 0 << "";
    QTest::newRow("0.5 rounds to 0, no colour") << "0.5" << 0 << "";
    QTest::newRow("1 is cyan") << "1" << 1 << "D8E800";
    QTest::newRow("4.4 is yellow") << "4.4" << 4 << "FFFF";
    QTest::newRow("4.6 is orange") << "4.6" << 5 << "9EFF";
    QTest::newRow("6.5 rounds to 6") << "6.5" << 6 << "74FF";
    QTest::newRow("7.49 is red") << "7.49" << 7 << "4408FF";
    QTest::newRow("8.2 is purple") << "8.2" << 8 << "8941B1";
    QTest::newRow("8.5 rounds to 8") << "8.5" << 8 << "8941B1";
    QTest::newRow("9.4 is black") << "9.4" << 9 << "0";
    QTest::newRow("9.5 rounds to 10, no colour") << "9.5" << 10 << "";
    QTest::newRow("a leading number counts") << " 5.2 ML" << 5 << "9EFF";
    QTest::newRow("no number reads as 0") << "ML" << 0 << "";
}

void TstHitMap::scale()
{
    QFETCH(QString, magnitude);
    QFETCH(int, step);
    QFETCH(QString, hex);
    QCOMPARE(MagnitudeScale::hitMapStep(magnitude), step);
    const auto colour = MagnitudeScale::magnitudeColor(step);
    QCOMPARE(colour.has_value(), !hex.isEmpty());
    if (colour) {
        QCOMPARE(MagnitudeScale::hexText(*colour), hex);
        QCOMPARE(MagnitudeScale::magnitudeFromColor(hex), step);
    }
    QCOMPARE(MagnitudeScale::magnitudeFromColor("FFFFFF"), int(MagnitudeScale::NoEvent));
    // The map's land is no scale colour.
    QCOMPARE(MagnitudeScale::magnitudeFromColor(MagnitudeScale::hexText({198, 224, 250})),
             int(MagnitudeScale::NotAScaleColour));
}

void TstHitMap::addHit_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("step");  // 0: no dash, no row, no line
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("listText");

    QTest::newRow("longitude 60") << hit("5.0", "34", "60") << 5 << 203 << 74 << "Fiji";
    QTest::newRow("longitude 60.5") << hit("5.0", "34", "60.5") << 5 << 266 << 74 << "Fiji";
    QTest::newRow("longitude -60") << hit("5.0", "34", "-60") << 5 << 139 << 74 << "Fiji";
    QTest::newRow("longitude -60.5") << hit("5.0", "34", "-60.5") << 5 << 76 << 74 << "Fiji";
    QTest::newRow("longitude 180.5") << hit("5.0", "34", "180.5") << 5 << 330 << 74 << "Fiji";
    QTest::newRow("longitude -180.5") << hit("5.0", "34", "-180.5") << 5 << 12 << 74 << "Fiji";
    QTest::newRow("longitude 0 goes east") << hit("5.0", "34", "0") << 5 << 203 << 74 << "Fiji";
    QTest::newRow("longitude 200 is -160") << hit("5.0", "34", "200") << 5 << 12 << 74 << "Fiji";
    QTest::newRow("latitude -20") << hit("5.0", "-20", "10") << 5 << 203 << 128 << "Fiji";
    QTest::newRow("magnitude 4.5 is 4") << hit("4.5", "34", "10") << 4 << 203 << 74 << "Fiji";
    QTest::newRow("magnitude 4.6 is 5") << hit("4.6", "34", "10") << 5 << 203 << 74 << "Fiji";
    QTest::newRow("magnitude 5.5 is 6") << hit("5.5", "34", "10") << 6 << 203 << 74 << "Fiji";
    QTest::newRow("magnitude 0.3 is no hit") << hit("0.3", "34", "10") << 0 << 0 << 0 << "";
    QTest::newRow("empty magnitude is no hit") << hit("", "34", "10") << 0 << 0 << 0 << "";
    QTest::newRow("latitude not a number is no hit") << hit("5.0", "north", "10") << 0 << 0 << 0 << "";
    QTest::newRow("latitude between blanks") << hit("5.0", " -20.4 ", "10") << 5 << 203 << 128 << "Fiji";
    QTest::newRow("latitude with an exponent") << hit("5.0", "1e1", "10") << 5 << 203 << 98 << "Fiji";
    QTest::newRow("latitude with two points is no hit") << hit("5.0", "34.5.1", "10") << 0 << 0 << 0 << "";
    QTest::newRow("latitude of a sign alone is no hit") << hit("5.0", "-", "10") << 0 << 0 << 0 << "";
    QTest::newRow("empty place") << hit("5.0", "34.1", "-117.2", "") << 5 << 76 << 74 << "* 34.1/-117.2";
}

void TstHitMap::addHit()
{
    QFETCH(QStringList, fields);
    QFETCH(int, step);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QString, listText);

    TestModule t;
    ProgramParts &m = t.m();
    HitMap map(m.folders());
    HitSink &sink = map;
    QAbstractItemModelTester tester(&map.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // No hitmap.dat and no folder yet: the first stored hit makes both.
    QVERIFY(!QFileInfo::exists(m.folders().hitMapPath()));
    sink.addHit(fields, true);

    QCOMPARE(map.firstLabel(), QString("First: 07/11/06:10:04"));
    if (step == 0) {
        QVERIFY(map.markers().empty());
        QCOMPARE(map.list().rows(), 0);
        QVERIFY(readAll(m.folders().hitMapPath()).isEmpty());
        QVERIFY(map.lastLabel().isEmpty());
        return;
    }
    QCOMPARE(int(map.markers().size()), 1);
    const HitMap::Marker mk = map.markers().front();
    QCOMPARE(mk.step, step);
    QCOMPARE(mk.left, left);
    QCOMPARE(mk.top, top);
    QCOMPARE(map.arrowPosition(), QPoint(left + 49, top - 8));
    QCOMPARE(map.arrowToolTip(), fields[1]);
    QCOMPARE(map.lastLabel(), QString("Last: 07/11/06:10:04"));
    QCOMPARE(map.caption(), QString("  Tremorlight - Hit map"));
    QCOMPARE(map.list().rows(), 1);
    QCOMPARE(map.list().row(0).text, listText);
    QCOMPARE(map.list().row(0).marker, 0);
    QCOMPARE(readAll(m.folders().hitMapPath()), (fields.mid(1).join(u',') + "\r\n").toUtf8());
}

void TstHitMap::sameEventTwice()
{
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), true);
    map.addHit(hit("6.1", "-17", "178"), true);
    QCOMPARE(readAll(t.m().folders().hitMapPath()).count('\n'), 1);
    QCOMPARE(map.list().rows(), 1);
    QCOMPARE(int(map.markers().size()), 2);
    // A later time of the same event is still the same row, but another line.
    map.addHit(hit("6.1", "-17", "178", "Fiji", "2007/07/11", "06:10:05"), true);
    QCOMPARE(map.list().rows(), 1);
    QCOMPARE(readAll(t.m().folders().hitMapPath()).count('\n'), 2);
    // A place outside ASCII is compared as the same text too.
    map.addHit(hit("6.1", "-17", "178", QString::fromUtf8("Près de Nukuʻalofa")), true);
    map.addHit(hit("6.1", "-17", "178", QString::fromUtf8("Près de Nukuʻalofa"), "2007/07/11", "06:10:06"), true);
    QCOMPARE(map.list().rows(), 2);
    QCOMPARE(map.list().row(1).text, QString::fromUtf8("Près de Nukuʻalofa"));
}

void TstHitMap::replaySoon_data()
{
    QTest::addColumn<bool>("hitFirst");
    QTest::newRow("from the event loop") << false;
    QTest::newRow("before a hit that comes first") << true;
}

void TstHitMap::replaySoon()
{
    QFETCH(bool, hitFirst);
    TestModule t;
    ProgramParts &m = t.m();
    QDir().mkpath(QFileInfo(m.folders().hitMapPath()).absolutePath());
    {
        QFile f(m.folders().hitMapPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("5.2,2001/01/01,00:00:00,10,20,33,Near Suva\r\n");
    }
    HitMap map(m.folders());
    map.loadHitMapSoon();
    QVERIFY(map.markers().empty());
    if (hitFirst) {
        map.addHit(hit("6.1", "-17", "178"), true);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(int(map.markers().size()), 1, 5000);
        map.addHit(hit("6.1", "-17", "178"), true);
    }
    QCOMPARE(int(map.markers().size()), 2);
    QCOMPARE(map.list().rows(), 2);
    QCOMPARE(map.list().row(0).text, QString("Near Suva"));
    QCOMPARE(map.list().row(1).text, QString("Fiji"));
    QCOMPARE(readAll(m.folders().hitMapPath()).count('\n'), 2);
    // Asked for once: it does not run again.
    QTest::qWait(0);
    QCOMPARE(int(map.markers().size()), 2);
}

void TstHitMap::replayKeepsEveryHit()
{
    TestModule t;
    ProgramParts &m = t.m();
    const int count = 40000; // well past what a 16-bit control index could hold
    {
        QDir().mkpath(QFileInfo(m.folders().hitMapPath()).absolutePath());
        QFile f(m.folders().hitMapPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("5.2,2001/01/01,00:00:00,10,20,33,Near Suva, Fiji, again\r\n");
        f.write("0.2,2001/01/02,00:00:00,10,20,33,too weak\r\n");
        f.write("3.0,2001/01/02,00:00:00,10,20\r\n");
        for (int i = 0; i < count; ++i)
            f.write(QString("%1,2001/02/03,%2,%3,%4,10,place %2\r\n")
                        .arg(1 + i % 9).arg(i).arg(i % 90).arg(i % 360 - 179).toUtf8());
        f.write("7.0,2007/07/11,06:10:04,-20,-70,10,\r\n");
    }
    HitMap map(m.folders());
    QAbstractItemModelTester tester(&map.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&map, &HitMap::changed);
    map.loadHitMap();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(map.markers().size()), count + 3);
    QCOMPARE(map.list().rows(), count + 3);
    QCOMPARE(map.list().row(0).text, QString("Near Suva, Fiji, again"));
    // Fewer fields: the rest are empty, so the place is shown by its position.
    QCOMPARE(map.list().row(1).text, QString("* 10/20"));
    QCOMPARE(map.list().row(count + 2).text, QString("* -20/-70"));
    QCOMPARE(map.firstLabel(), QString("First: 01/01/00:00:00"));
    QCOMPARE(map.lastLabel(), QString("Last: 07/11/06:10:04"));
    QCOMPARE(map.arrowPosition(), QPoint(76 + 49, 114 - (-20 + 6) - 8));
    // Replayed hits are not stored again.
    QCOMPARE(readAll(m.folders().hitMapPath()).count('\n'), count + 4);
    map.addHit(hit("7.0", "-20", "-70", "", "2007/07/11", "06:10:04"), true);
    QCOMPARE(readAll(m.folders().hitMapPath()).count('\n'), count + 4);
}

void TstHitMap::resetEmptiesTheFile()
{
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), true);
    map.resetHitMap();
    QVERIFY(QFileInfo::exists(t.m().folders().hitMapPath()));
    QCOMPARE(readAll(t.m().folders().hitMapPath()), QByteArray());
    QCOMPARE(map.list().rows(), 1);
    // The same event is stored again after the reset.
    map.addHit(hit("6.1", "-17", "178"), true);
    QCOMPARE(readAll(t.m().folders().hitMapPath()).count('\n'), 1);
}

void TstHitMap::resetAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("No keeps the file") << int(QMessageBox::No) << false;
    QTest::newRow("Yes empties the file") << int(QMessageBox::Yes) << true;
    QTest::newRow("closing the box keeps the file") << int(QMessageBox::NoButton) << false;
}

void TstHitMap::resetAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), true);
    const QByteArray before = readAll(t.m().folders().hitMapPath());
    QVERIFY(!before.isEmpty());
    FakeAlarm alarm;
    ServiceRecorder log;
    FakeLinkService links;
    SettingsDialog dialog(WindowServices::settingsDialog(t.m(), t.refresh, alarm, log, map, links));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("resetHitMapButton")), Qt::LeftButton);
    // The question is up over the dialog and the file is whole until it is answered.
    QMessageBox *box = OpenBoxes::only();
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &dialog);
    QCOMPARE(box->windowTitle(), QStringLiteral("Please confirm"));
    QCOMPARE(box->text(), QStringLiteral("This deletes the global hits log. This operation cannot be undone. "
                                         "This data is used by the global hit map\n"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Yes));
    QCOMPARE(readAll(t.m().folders().hitMapPath()), before);
    if (answer == QMessageBox::NoButton)
        box->close();
    else
        box->button(QMessageBox::StandardButton(answer))->click();
    QVERIFY(OpenBoxes::shown().isEmpty());
    QCOMPARE(readAll(t.m().folders().hitMapPath()), emptied ? QByteArray() : before);
    // The run's dashes and rows stay either way.
    QCOMPARE(map.list().rows(), 1);
}

void TstHitMap::readBack_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("label");
    QTest::newRow("a dash of 7") << "dash" << "~ 7";
    QTest::newRow("land") << "land" << "~ 0";
    QTest::newRow("a band outline") << "band" << "~ 0";
    QTest::newRow("white changes nothing") << "white" << "~ 5";
}

void TstHitMap::readBack()
{
    QFETCH(QString, over);
    QFETCH(QString, label);
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("7.2", "-40", "-150"), false); // over the South Pacific
    map.addHit(hit("5.0", "-30", "-150"), false);
    HitMapWindow window(map);
    window.show();
    HitMapView *box = window.mapBox();
    // Start from a known reading.
    moveOver(box, QPoint(12 + 20, 114 - (-30 + 6)));
    QCOMPARE(window.readBackLabel()->text(), QString("~ 5"));

    QPoint at;
    if (over == "dash")
        at = QPoint(12 + 20, 114 - (-40 + 6));
    else if (over == "land")
        at = findColour(box->rendered(), QColor(198, 224, 250));
    else if (over == "band")
        at = QPoint(203, 100);
    else
        at = QPoint(5, 100);
    QVERIFY(at.x() >= 0);
    if (over == "white")
        QCOMPARE(box->rendered().pixelColor(at), QColor(Qt::white));
    moveOver(box, at);
    QCOMPARE(window.readBackLabel()->text(), label);
    QCOMPARE(box->hoverLabel()->toolTip(), label);
    QVERIFY(box->hoverLabel()->isVisible());
}

void TstHitMap::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<int>("opacity"); // on the 0..255 scale
    QTest::addColumn<bool>("arrow");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true << 255 << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << true << 255 << true;
    QTest::newRow("H hides the arrow") << int(Qt::Key_H) << 0 << false << 255 << false;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << false << 254 << true;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << false << 20 << true;
    QTest::newRow("keypad 4") << int(Qt::Key_4) << int(Qt::KeypadModifier) << false << 150 << true;
    QTest::newRow("top-row 4 does nothing") << int(Qt::Key_4) << 0 << false << 255 << true;
}

void TstHitMap::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, hides);
    QFETCH(int, opacity);
    QFETCH(bool, arrow);
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), false);
    HitMapWindow window(map);
    QSignalSpy hidden(&window, &HitMapWindow::hidden);
    window.show();
    window.toggleList();
    // The list has the focus; the window still sees the key first.
    window.listView()->setFocus();
    QTest::keyRelease(window.listView(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(hidden.count(), hides ? 1 : 0);
    QCOMPARE(window.isVisible(), !hides);
    QCOMPARE(qRound(window.windowOpacity() * 255), opacity);
    QCOMPARE(window.mapBox()->arrowVisible(), arrow);
    QTest::keyRelease(&window, Qt::Key_S);
    QVERIFY(window.mapBox()->arrowVisible());
}

void TstHitMap::listClickFramesItsOwnDash()
{
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), false);
    map.addHit(hit("6.1", "-17", "178"), false); // removed from the list again
    map.addHit(hit("4.0", "50", "-20", "Iceland", "2007/07/12", "01:02:03"), false);
    HitMapWindow window(map);
    window.show();
    QCOMPARE(window.width(), 424);
    QLabel *toggle = window.listToggle();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(window.width(), 543);
    QCOMPARE(toggle->text(), QString("<<"));
    QCOMPARE(toggle->geometry().right(), window.width() - 1);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTreeView *list = window.listView();
    QCOMPARE(list->model()->rowCount(), 2);
    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(second).center());
    QVERIFY(window.mapBox()->frameVisible());
    const HitMap::Marker mk = map.markers()[2];
    QCOMPARE(window.mapBox()->rendered().pixelColor(mk.left - 1, mk.top - 1), QColor(0, 0, 160));
    QCOMPARE(window.rowTimeLabel()->text(), QString("2007/07/12 01:02:03"));
    QCOMPARE(list->toolTip(), QString("Iceland"));

    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(window.width(), 424);
    QCOMPARE(toggle->text(), QString(">>"));
    QVERIFY(!window.mapBox()->frameVisible());
}

void TstHitMap::closeBoxEmptiesTheRun()
{
    TestModule t;
    HitMap map(t.m().folders());
    map.addHit(hit("6.1", "-17", "178"), true);
    HitMapWindow window(map);
    QSignalSpy unloaded(&window, &HitMapWindow::unloaded);
    window.show();
    window.close();
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(map.list().rows(), 0);
    QVERIFY(map.markers().empty());
    QVERIFY(map.firstLabel().isEmpty());
    QCOMPARE(readAll(t.m().folders().hitMapPath()).count('\n'), 1);
    // It fills again with the next hits.
    map.addHit(hit("5.0", "10", "10", "Chad"), false);
    QCOMPARE(map.list().rows(), 1);
    QCOMPARE(map.firstLabel(), QString("First: 07/11/06:10:04"));
}

QTEST_MAIN(TstHitMap)
#include "tst_hitmap.moc"
