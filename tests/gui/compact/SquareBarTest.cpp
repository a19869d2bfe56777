#include "FakeLinkService.h"
#include "FakeWindowHub.h"
#include "OpenBoxes.h"
#include "TestModule.h"
#include "WindowServices.h"
#include "core/status/LatestEventLine.h"
#include "platform/WindowSystem.h"
#include "gui/Twips.h"
#include "gui/compact/CompactIcons.h"
#include "gui/compact/SquareBar.h"
#include "gui/compact/SquarePanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <utility>

namespace {

const QString kCobb = QStringLiteral("5 km ( 3 mi) NNW of Cobb, CA");

// A bar with its own module, hub and links.
struct Fixture
{
    explicit Fixture(const QString &localMag = QString(), const QString &place = kCobb,
                     const QString &world = QStringLiteral("N/A"))
    {
        ServerConfig servers;
        servers.setBase(QStringLiteral("maps"), QStringLiteral("http://127.0.0.1:1"));
        servers.setBase(QStringLiteral("websearch"), QStringLiteral("http://127.0.0.1:2"));
        tm = std::make_unique<TestModule>(nullptr, servers);
        if (!localMag.isEmpty())
            tm->m().latestEvent().setLine(localMag, place, QStringLiteral("Fri 18, 10:00:00"), {});
        setWorld(world);
        bar = std::make_unique<SquareBar>(WindowServices::compact(tm->m(), tm->refresh, links), hub);
        // The question is noted and its answer kept for the test to give.
        bar->setQuitQuestion([this](const QString &title, const QString &text, std::function<void(bool)> answered) {
            questions << title + QLatin1Char('|') + text;
            answer = std::move(answered);
        });
    }
    void setWorld(const QString &caption)
    {
        tm->m().statusModel().setGlobalMonitor({caption, QStringLiteral("https://127.0.0.1/ev"), QString()});
    }
    void setLocal(const QString &mag, const QString &place)
    {
        tm->m().latestEvent().setLine(mag, place, QStringLiteral("Sat 19, 11:00:00"), {});
    }

    std::unique_ptr<TestModule> tm;
    FakeWindowHub hub;
    FakeLinkService links;
    std::unique_ptr<SquareBar> bar;
    QStringList questions;
    std::function<void(bool yes)> answer;
};

QString worldLine(const QString &mag)
{
    return QStringLiteral("Mag: ") + mag + QStringLiteral("  Where: NEAR COAST OF PERU  Time: 12:00:00");
}

} // namespace

class SquareBarTest : public QObject
{
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void sameMagnitudeChangesNothing();
    void worldLineNotRead();
    void everyPlaceFormIsShown_data();
    void everyPlaceFormIsShown();
    void iconsAge();
    void positionIsStored();
    void keypadOpacity_data();
    void keypadOpacity();
    void searchBoxAndQuestion();
    void quitQuestionBox_data();
    void quitQuestionBox();
    void mapQueries();
    void dragAndOnTop();
};

void SquareBarTest::columns_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<int>("top");       // highest lit square
    QTest::addColumn<int>("topHeight"); // twips
    QTest::addColumn<int>("labelGap");  // twips between the label's bottom and the top square
    QTest::addColumn<QString>("label");
    QTest::newRow("4.6") << "4.6" << 4 << 90 << 10 << "4.6";
    QTest::newRow("5.0") << "5.0" << 5 << 0 << 10 << "5";
    QTest::newRow("9.3") << "9.3" << 8 << 45 << 2 << "9.3";
}

void SquareBarTest::columns()
{
    QFETCH(QString, magnitude);
    QFETCH(int, top);
    QFETCH(int, topHeight);
    QFETCH(int, labelGap);
    QFETCH(QString, label);
    Fixture f(magnitude, kCobb, worldLine(magnitude));
    SquareBar &bar = *f.bar;

    for (int which : {SquareBar::LocalColumn, SquareBar::WorldColumn}) {
        const SquareColumn &c = bar.column(which);
        for (int i = 0; i < SquareColumn::kSquares; ++i) {
            QCOMPARE(c.square(i).fill == SquareColumn::Fill::Lit, i <= top);
            QCOMPARE(c.square(i).height, i == top ? topHeight : 150);
        }
        QLabel *number = which == SquareBar::LocalColumn ? bar.localNumber() : bar.worldNumber();
        QVERIFY(!number->isHidden());
        QCOMPARE(number->text(), label);
        QCOMPARE(number->y(), Twips::px(c.square(top).top - 240 - labelGap));
    }
    QCOMPARE(bar.placeLabel()->text(), QStringLiteral("NNW of Cobb"));
    QCOMPARE(bar.worldNumber()->toolTip(), QStringLiteral("NEAR COAST OF PERU"));
    QCOMPARE(bar.columnIcon(0)->toolTip(), QStringLiteral("Event Time: Fri 18, 10:00:00"));
    QCOMPARE(bar.columnIcon(1)->toolTip(), QStringLiteral("Event Time:  12:00:00"));

    // What is drawn: the square below the top one in its scale colour, the one above in the panel's.
    const QImage picture = bar.panel()->grab().toImage();
    const qreal dpr = picture.devicePixelRatio();
    const QPoint lit = bar.panel()->squareRect(SquarePanel::Local, top - 1).center();
    const QColor below[] = {{0, 232, 216}, {88, 255, 0}, {204, 255, 0}, {255, 255, 0},
                            {255, 158, 0}, {255, 116, 0}, {255, 8, 68}, {177, 65, 137}};
    QCOMPARE(picture.pixelColor(lit * dpr), below[top - 1]);
    if (top < 7) {
        // Square 8, well above the number label.
        const QRect above(Twips::px(30), Twips::px(bar.column(1).square(8).top), Twips::px(435), Twips::px(150));
        QCOMPARE(picture.pixelColor(above.center() * dpr), QColor(154, 174, 164));
    }
}

void SquareBarTest::sameMagnitudeChangesNothing()
{
    Fixture f(QStringLiteral("4.6"));
    f.setLocal(QStringLiteral("4.6"), QStringLiteral("2 km ( 1 mi) SSE of Other, CA"));
    f.bar->ageTick();
    f.bar->ageTick();
    f.bar->redrawTick();
    QCOMPARE(f.bar->placeLabel()->text(), QStringLiteral("NNW of Cobb"));
    QCOMPARE(f.bar->columnIcon(0)->toolTip(), QStringLiteral("Event Time: Fri 18, 10:00:00"));
    QCOMPARE(f.bar->icon(0), int(CompactIcons::GreyBurst));
    QVERIFY(!f.bar->ageTimerActive());
}

void SquareBarTest::worldLineNotRead()
{
    Fixture f(QStringLiteral("3.0"));
    const SquareColumn &world = f.bar->column(SquareBar::WorldColumn);
    QCOMPARE(f.bar->shownWorldMag(), 0);
    for (int i = 0; i < SquareColumn::kSquares; ++i) {
        QCOMPARE(world.square(i).fill, SquareColumn::Fill::Initial);
        QCOMPARE(world.square(i).top, 1610);
    }
    QVERIFY(f.bar->worldNumber()->isHidden());
    QVERIFY(!f.bar->localNumber()->isHidden());
}

void SquareBarTest::everyPlaceFormIsShown_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("label");
    QTest::newRow("distance without blank") << "17km ESE of Anderson, CA" << "ESE of Anderson";
    QTest::newRow("region without comma") << "South Sandwich Islands region" << "South Sandwich Islands region";
    QTest::newRow("distance without bracket") << "15 km N of Mayaguez, PR" << "N of Mayaguez";
    QTest::newRow("bracket without comma") << "5 km ( 3 mi) NNW of Cobb" << "NNW of Cobb";
}

void SquareBarTest::everyPlaceFormIsShown()
{
    QFETCH(QString, place);
    QFETCH(QString, label);
    Fixture f(QStringLiteral("4.6"), place, worldLine(QStringLiteral("6.1")));
    // The whole tick runs: the local column with its number, the world column, the icons' clock.
    QCOMPARE(f.bar->column(SquareBar::LocalColumn).square(4).fill, SquareColumn::Fill::Lit);
    QCOMPARE(f.bar->shownLocalMag(), SquareColumn::fixedPoint(4.6));
    QVERIFY(!f.bar->localNumber()->isHidden());
    QCOMPARE(f.bar->localNumber()->text(), QStringLiteral("4.6"));
    QCOMPARE(f.bar->column(SquareBar::WorldColumn).square(6).fill, SquareColumn::Fill::Lit);
    QCOMPARE(f.bar->shownWorldMag(), SquareColumn::fixedPoint(6.1));
    QVERIFY(!f.bar->worldNumber()->isHidden());
    QVERIFY(f.bar->ageTimerActive());
    QCOMPARE(f.bar->placeLabel()->text(), label);
    // A later world event still reaches its column.
    f.setWorld(worldLine(QStringLiteral("7.2")));
    f.bar->redrawTick();
    QCOMPARE(f.bar->shownWorldMag(), SquareColumn::fixedPoint(7.2));
    QCOMPARE(f.bar->worldNumber()->text(), QStringLiteral("7.2"));
}

void SquareBarTest::iconsAge()
{
    Fixture f(QStringLiteral("4.6"));
    QCOMPARE(f.bar->icon(0), int(CompactIcons::Burst));
    QCOMPARE(f.bar->icon(1), int(CompactIcons::Globe));
    QVERIFY(f.bar->ageTimerActive());
    // The first ageing after load takes two ticks...
    f.bar->ageTick();
    QCOMPARE(f.bar->icon(0), int(CompactIcons::Burst));
    f.bar->ageTick();
    QCOMPARE(f.bar->icon(0), int(CompactIcons::GreyBurst));
    QCOMPARE(f.bar->icon(1), int(CompactIcons::GreyGlobe));
    QVERIFY(!f.bar->ageTimerActive());
    // ...every later one a single tick, and both icons age together.
    f.setWorld(worldLine(QStringLiteral("5.5")));
    f.bar->redrawTick();
    QCOMPARE(f.bar->icon(1), int(CompactIcons::Globe));
    f.bar->ageTick();
    QCOMPARE(f.bar->icon(0), int(CompactIcons::GreyBurst));
    QCOMPARE(f.bar->icon(1), int(CompactIcons::GreyGlobe));
}

void SquareBarTest::positionIsStored()
{
    Fixture f(QStringLiteral("2.0"));
    auto &values = f.tm->settings.values;
    // The height set at the end of loading differs from the starting one: the next tick stores the place.
    QVERIFY(!values.contains(QStringLiteral("BarSqTop")));
    QCOMPARE(f.bar->heightTwips(), SquareBar::kClosedHeight);
    f.bar->move(30, 40);
    f.bar->redrawTick();
    QCOMPARE(values.value(QStringLiteral("BarSqTop")), QStringLiteral("600"));
    QCOMPARE(values.value(QStringLiteral("BarSqLeft")), QStringLiteral("450"));
    // A move up or down only is not noticed by the tick; Quit stores it.
    f.bar->move(30, 80);
    f.bar->redrawTick();
    QCOMPARE(values.value(QStringLiteral("BarSqTop")), QStringLiteral("600"));
    f.bar->action(QStringLiteral("mnuQuit"))->trigger();
    QCOMPARE(values.value(QStringLiteral("BarSqTop")), QStringLiteral("1200"));
    QCOMPARE(f.tm->exits, 1);

    // The stored place is where the next bar opens.
    SquareBar again(WindowServices::compact(f.tm->m(), f.tm->refresh, f.links), f.hub);
    QCOMPARE(again.pos(), QPoint(30, 80));
}

void SquareBarTest::keypadOpacity_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opacity");
    QTest::newRow("keypad 0 nearly opaque") << int(Qt::Key_0) << 254;
    QTest::newRow("keypad 4") << int(Qt::Key_4) << 150;
    QTest::newRow("keypad 9 nearly transparent") << int(Qt::Key_9) << 20;
}

void SquareBarTest::keypadOpacity()
{
    QFETCH(int, key);
    QFETCH(int, opacity);
    Fixture f;
    QCOMPARE(WindowSystem::opacity(f.bar.get()), 255);
    // The digit row does nothing; the keypad sets the opacity.
    QTest::keyRelease(f.bar.get(), Qt::Key(key));
    QCOMPARE(WindowSystem::opacity(f.bar.get()), 255);
    QTest::keyRelease(f.bar.get(), Qt::Key(key), Qt::KeypadModifier);
    QCOMPARE(WindowSystem::opacity(f.bar.get()), opacity);
}

void SquareBarTest::searchBoxAndQuestion()
{
    Fixture f(QStringLiteral("2.0"));
    f.bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.bar.get()));
    QTest::keyRelease(f.bar.get(), Qt::Key_S);
    QCOMPARE(f.bar->heightTwips(), SquareBar::kOpenHeight);
    QVERIFY(f.bar->searchBox()->hasFocus());

    f.bar->searchBox()->setText(QStringLiteral("Cobb&sa=x"));
    QTest::keyRelease(f.bar->searchBox(), Qt::Key_Return);
    QCOMPARE(f.links.opened.size(), 1);
    QVERIFY2(f.links.opened[0].startsWith(QStringLiteral("http://127.0.0.1:2/custom?q=Cobb%26sa%3Dx&sa=Search")),
             qPrintable(f.links.opened[0]));
    QCOMPARE(f.bar->heightTwips(), SquareBar::kOpenHeight);

    // Esc in the box asks first; the box stays open while the question is up and closes after No.
    QTest::keyRelease(f.bar->searchBox(), Qt::Key_Escape);
    const QString title = QCoreApplication::applicationName();
    QCOMPARE(f.questions, QStringList{title + " - Quit|Are you sure you want to quit " + title + " ?"});
    QCOMPARE(f.bar->heightTwips(), SquareBar::kOpenHeight);
    std::exchange(f.answer, {})(false);
    QCOMPARE(f.tm->exits, 0);
    QCOMPARE(f.bar->heightTwips(), SquareBar::kClosedHeight);
    QTest::keyRelease(f.bar.get(), Qt::Key_Escape);
    QCOMPARE(f.questions.size(), 2);
    QCOMPARE(f.tm->exits, 0);
    std::exchange(f.answer, {})(true);
    QCOMPARE(f.tm->exits, 1);

    // F1 opens the help document, W the home page, Y toggles the hit map.
    QTest::keyRelease(f.bar.get(), Qt::Key_F1);
    QCOMPARE(f.links.opened.last(), f.tm->m().folders().helpPath());
    QTest::keyRelease(f.bar.get(), Qt::Key_Y);
    QTest::keyRelease(f.bar.get(), Qt::Key_Y);
    QCOMPARE(f.hub.calls, (QStringList{"showHitMap", "hideHitMap"}));
}

void SquareBarTest::quitQuestionBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("exits");
    QTest::newRow("Yes quits") << int(QMessageBox::Yes) << 1;
    QTest::newRow("No changes nothing") << int(QMessageBox::No) << 0;
    QTest::newRow("closing the box changes nothing") << int(QMessageBox::NoButton) << 0;
}

void SquareBarTest::quitQuestionBox()
{
    QFETCH(int, answer);
    QFETCH(int, exits);
    Fixture f(QStringLiteral("2.0"));
    f.bar->setQuitQuestion({});
    f.bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.bar.get()));
    QTest::keyRelease(f.bar.get(), Qt::Key_S);
    QTest::keyRelease(f.bar->searchBox(), Qt::Key_Escape);
    // The key has returned with the question up over the bar, the search box still open behind it.
    QMessageBox *box = OpenBoxes::only();
    QVERIFY(box);
    const QString title = QCoreApplication::applicationName();
    QCOMPARE(box->parentWidget(), f.bar.get());
    QCOMPARE(box->windowTitle(), title + " - Quit");
    QCOMPARE(box->text(), "Are you sure you want to quit " + title + " ?");
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Yes));
    QCOMPARE(f.bar->heightTwips(), SquareBar::kOpenHeight);
    QCOMPARE(f.tm->exits, 0);
    if (answer == QMessageBox::NoButton)
        box->close();
    else
        box->button(QMessageBox::StandardButton(answer))->click();
    QVERIFY(OpenBoxes::shown().isEmpty());
    QCOMPARE(f.tm->exits, exits);
    QCOMPARE(f.bar->heightTwips(), SquareBar::kClosedHeight);
}

void SquareBarTest::mapQueries()
{
    Fixture f(QStringLiteral("2.0"), kCobb, worldLine(QStringLiteral("5.1")));
    f.bar->action(QStringLiteral("mnuMap"))->trigger();
    f.bar->action(QStringLiteral("mnuGlobMap2"))->trigger();
    f.bar->action(QStringLiteral("mnuInfo2"))->trigger();
    QCOMPARE(f.links.opened, (QStringList{"http://127.0.0.1:1/maps?near=%20Cobb%2C%20CA",
                                          "http://127.0.0.1:1/maps?near=NEAR%20COAST%20OF%20PERU%20%20"}));
    QCOMPARE(f.links.pageLinks, QStringList{"https://127.0.0.1/ev"});
}

void SquareBarTest::dragAndOnTop()
{
    Fixture f;
    SquareBar &bar = *f.bar;
    bar.move(100, 100);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The window system here will not move it: the bar follows the pointer itself, and only while the
    // button is held.
    const QPoint start = bar.mapToGlobal(QPoint(2, 2));
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, bar.mapFromGlobal(QPointF(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(20, 40), Qt::LeftButton);
    QCOMPARE(bar.pos(), QPoint(120, 140));
    send(QEvent::MouseButtonRelease, start + QPoint(20, 40), Qt::NoButton);
    send(QEvent::MouseMove, start + QPoint(60, 60), Qt::NoButton);
    QCOMPARE(bar.pos(), QPoint(120, 140));

    // On Top keeps the place and is stored.
    bar.action(QStringLiteral("mnuTop"))->trigger();
    QVERIFY(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(bar.pos(), QPoint(120, 140));
    QVERIFY(bar.isVisible());
    QCOMPARE(f.tm->settings.values.value(QStringLiteral("TopForm")), QStringLiteral("1"));
    bar.action(QStringLiteral("mnuTop"))->trigger();
    QVERIFY(!bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(f.tm->settings.values.value(QStringLiteral("TopForm")), QStringLiteral("0"));
}

QTEST_MAIN(SquareBarTest)
#include "SquareBarTest.moc"
