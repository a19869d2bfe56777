#include "gui/compact/SquareBar.h"

#include "core/status/LatestEventLine.h"
#include "core/online/LinkOpener.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"
#include "core/status/ProgramExit.h"
#include "core/status/StatusModel.h"
#include "core/stores/DataFolders.h"
#include "gui/AnswerBox.h"
#include "gui/ScreenPlace.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "gui/TwipsPlace.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactIcons.h"
#include "gui/compact/CompactTexts.h"
#include "gui/compact/SquarePanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kWidth = 1245;
constexpr int kStartHeight = 2355;
constexpr int kPanelInnerHeight = 1770;
constexpr int kLabelHeight = 240;
constexpr int kRedrawMs = 10000;
constexpr int kAgeMs = 30000;
const QColor kWindowColour(112, 139, 126);
const QColor kPanelColour(154, 174, 164);
const QColor kNumberColour(127, 127, 127);
const QColor kPlaceColour(220, 220, 220);

QString title()
{
    return QCoreApplication::applicationName();
}

} // namespace

SquareBar::SquareBar(const CompactDisplay::Services &services, WindowHub &hub, QWidget *parent)
    : CompactDisplay(services, hub, QStringLiteral("squareBar"), parent), m_local(kPanelInnerHeight),
      m_world(kPanelInnerHeight), m_panel(new SquarePanel(m_local, m_world, this)), m_placeLabel(new QLabel(this)),
      m_localNumber(new QLabel(m_panel)),
      m_worldNumber(new QLabel(m_panel)), m_columnIcon{new QLabel(m_panel), new QLabel(m_panel)},
      m_searchBox(new QLineEdit(this)), m_redrawTimer(new QTimer(this)), m_ageTimer(new QTimer(this)),
      m_worldMenu(new QMenu(QStringLiteral("Menu2"), this))
{
    m_panel->setObjectName(QStringLiteral("panel"));
    TwipsPlace::place(m_panel, 60, 60, 1125, kPanelInnerHeight);
    m_panel->installEventFilter(this);

    const QFont numberFont(QStringLiteral("Arial"), 9.75, QFont::Bold);
    for (QLabel *l : {m_localNumber, m_worldNumber}) {
        l->setFont(numberFont);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->hide();
    }
    m_localNumber->setObjectName(QStringLiteral("localNumber"));
    TwipsPlace::place(m_localNumber, 30, 75, 435, kLabelHeight);
    m_worldNumber->setObjectName(QStringLiteral("worldNumber"));
    TwipsPlace::place(m_worldNumber, 600, 60, 435, kLabelHeight);
    m_worldNumber->installEventFilter(this);
    m_columnIcon[0]->setObjectName(QStringLiteral("localIcon"));
    TwipsPlace::place(m_columnIcon[0], 15, 0, 240, 240);
    m_columnIcon[1]->setObjectName(QStringLiteral("worldIcon"));
    TwipsPlace::place(m_columnIcon[1], 615, 0, 210, 210);
    // A number that reaches the icons (magnitude 9 and up) stays readable.
    m_localNumber->raise();
    m_worldNumber->raise();

    m_placeLabel->setObjectName(QStringLiteral("placeLabel"));
    m_placeLabel->setFont(QFont(QStringLiteral("Arial"), 6.75));
    m_placeLabel->setWordWrap(true);
    m_placeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_placeLabel->setToolTip(QStringLiteral("Right click for menu"));
    m_placeLabel->installEventFilter(this);
    TwipsPlace::place(m_placeLabel, 75, 1845, 1095, 465);

    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    // The designed face and a thin frame: the faces found here need more height than the box has otherwise.
    TextFit::useWindowFont(m_searchBox);
    m_searchBox->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid gray; padding: 0; }"));
    TwipsPlace::place(m_searchBox, 30, 2385, 1200, 285);
    m_searchBox->installEventFilter(this);

    m_redrawTimer->setObjectName(QStringLiteral("redrawTimer"));
    m_redrawTimer->setInterval(kRedrawMs);
    connect(m_redrawTimer, &QTimer::timeout, this, &SquareBar::redrawTick);
    m_ageTimer->setObjectName(QStringLiteral("ageTimer"));
    m_ageTimer->setInterval(kAgeMs);
    connect(m_ageTimer, &QTimer::timeout, this, &SquareBar::ageTick);
    buildMenus();

    // Load.
    setBackground(this, kWindowColour);
    setBackground(m_panel, kPanelColour);
    QPoint place(0, 0);
    if (const QScreen *s = screen())
        place = QPoint(s->availableGeometry().right() - Twips::px(kWidth) - 40, s->availableGeometry().top() + 120);
    const int storedTop = int(m_services.store.readNumber(SettingsCatalogue::SquareBarTop));
    const int storedLeft = int(m_services.store.readNumber(SettingsCatalogue::SquareBarLeft));
    if (storedTop > 0)
        place.setY(Twips::px(storedTop));
    if (storedLeft > 0)
        place.setX(Twips::px(storedLeft));
    // On a screen as the window stands once loaded, closed.
    place = ScreenPlace::onScreen(QRect(place, QSize(Twips::px(kWidth), Twips::px(kClosedHeight))));
    setGeometry(QRect(place, QSize(Twips::px(kWidth), Twips::px(kStartHeight))));
    showIcon(0, CompactIcons::Burst);
    showIcon(1, CompactIcons::Globe);
    setTextColour(m_localNumber, kNumberColour);
    setTextColour(m_worldNumber, kNumberColour);
    setTextColour(m_placeLabel, kPlaceColour);
    applyOnTop();
    m_moveMark = height() + x();
    redrawTick();
    m_redrawTimer->start();
    const QStringList version = QStringLiteral(TREMORLIGHT_VERSION).split(QLatin1Char('.'));
    m_panel->setToolTip(title() + QStringLiteral(" - ver.") + version.value(0) + QLatin1Char('.') + version.value(1));
    setHeightTwips(kClosedHeight);
}

void SquareBar::buildMenus()
{
    const QString spaces(1, QLatin1Char(' '));
    addEntry(m_menu, "mnuExpand", QStringLiteral("&Expand") + spaces.repeated(19), [this] {
        m_hub.showMainWindow();
        hide();
    });
    addEntry(m_menu, "mnuInfo", QStringLiteral("Event &Info"), [this] {
        openEventInfo();
    });
    addEntry(m_menu, "mnuMap", QStringLiteral("Local Event &Map"), [this] { localMap(); });
    addHitMapEntry(m_menu, "mnuHmap", QStringLiteral("&Hit Map") + spaces.repeated(14));
    addEntry(m_menu, "mnuGlobMap", QStringLiteral("&Global Event Map"), [this] { worldMap(); });
    addEntry(m_menu, "mnuSearch", QStringLiteral("Google Sea&rch  "), [this] { openSearch(); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep"));
    addOnTopEntry(m_menu, "mnuTop", QStringLiteral("On &Top"));
    addEntry(m_menu, "mnuAbout", QStringLiteral("About"), [this] { m_hub.showAbout(); });
    addEntry(m_menu, "mnuQuit", QStringLiteral("&Quit"), [this] {
        saveSquareBarPosition();
        m_services.programExit.quitProgram();
    });

    addEntry(m_worldMenu, "mnuGlobMap2", QStringLiteral("Global Event Map"), [this] { worldMap(); });
    addEntry(m_worldMenu, "mnuHmap2", QStringLiteral("Hit Map") + spaces.repeated(18), [this] { toggleHitMap(); });
    addEntry(m_worldMenu, "mnuInfo2", QStringLiteral("Event Info"),
             [this] { openPageLink(m_services.status.globalMonitor().tag); });
}

QAction *SquareBar::action(const QString &name) const
{
    if (auto *a = CompactDisplay::action(name))
        return a;
    return m_worldMenu->findChild<QAction *>(name);
}

bool SquareBar::redrawTimerActive() const
{
    return m_redrawTimer->isActive();
}

bool SquareBar::ageTimerActive() const
{
    return m_ageTimer->isActive();
}

void SquareBar::showIcon(int index, int which)
{
    if (m_icon[index] == which)
        return;
    m_icon[index] = which;
    m_columnIcon[index]->setPixmap(CompactIcons::icon(which, devicePixelRatioF()));
}

void SquareBar::placeNumber(QLabel *label, const SquareColumn &c, qint64 magnitude)
{
    const int top = c.labelTop(kLabelHeight, magnitude);
    label->move(label->x(), Twips::px(top));
    label->setText(CompactTexts::magnitudeLabel(magnitude));
    label->show();
}

void SquareBar::redrawTick()
{
    // A failure at any step ends the tick; what was done stays.
    if (height() + x() != m_moveMark)
        saveSquareBarPosition();
    const QString caption = m_services.status.globalMonitor().caption;
    const auto world = CompactTexts::worldMagnitude(caption);
    if (!world)
        return;
    const LatestEventLine &line = m_services.latest;
    if (line.isEmpty())
        return;
    const qint64 w = SquareColumn::fixedPoint(*world);
    const qint64 l = SquareColumn::fixedPoint(TextNumber::value(line.magnitude()));
    const bool localChanged = l != m_shownLocal;
    const bool worldChanged = w != m_shownWorld;
    if (localChanged)
        resetColumn(LocalColumn);
    if (worldChanged)
        resetColumn(WorldColumn);
    if (!localChanged && !worldChanged)
        return;

    if (localChanged) {
        m_local.draw(l);
        m_panel->columnChanged(SquarePanel::Local);
        m_placeLabel->setText(CompactTexts::placeCut(line.place()));
        m_shownLocal = l;
        placeNumber(m_localNumber, m_local, l);
        showIcon(0, CompactIcons::Burst);
        m_columnIcon[0]->setToolTip(QStringLiteral("Event Time: ") + line.timeText());
    }
    if (worldChanged) {
        m_world.draw(w);
        m_panel->columnChanged(SquarePanel::World);
        const auto place = CompactTexts::worldPlace(caption);
        if (!place)
            return;
        m_worldNumber->setToolTip(*place);
        m_shownWorld = w;
        placeNumber(m_worldNumber, m_world, w);
        showIcon(1, CompactIcons::Globe);
        m_columnIcon[1]->setToolTip(QStringLiteral("Event Time: ") + CompactTexts::worldTime(caption));
    }
    m_ageTimer->start();
}

void SquareBar::ageTick()
{
    if (m_iconAgeTicks > 0) {
        m_ageTimer->stop();
        showIcon(0, CompactIcons::GreyBurst);
        showIcon(1, CompactIcons::GreyGlobe);
    } else {
        ++m_iconAgeTicks;
    }
}

void SquareBar::resetColumn(int which)
{
    (which == WorldColumn ? m_world : m_local).reset();
    m_panel->columnChanged(which == WorldColumn ? SquarePanel::World : SquarePanel::Local);
}

void SquareBar::saveSquareBarPosition()
{
    m_services.store.storeNumber(SettingsCatalogue::SquareBarTop, y() * 15);
    m_services.store.storeNumber(SettingsCatalogue::SquareBarLeft, x() * 15);
    m_moveMark = height() + x();
}

void SquareBar::goWebsite()
{
    openHomePage();
}

void SquareBar::openHelpDocument()
{
    openLink(m_services.folders.helpPath());
}

void SquareBar::setQuitQuestion(AnswerBox::Question ask)
{
    m_askQuit = std::move(ask);
}

void SquareBar::toggleHitMap()
{
    m_mnuHitMap->setChecked(!m_mnuHitMap->isChecked());
    followHitMapCheck();
}

void SquareBar::setHeightTwips(int twips)
{
    resize(width(), Twips::px(twips));
    // The search box lies below the closed window's edge: it is there only while the window is open.
    m_searchBox->setVisible(twips >= kOpenHeight);
}

void SquareBar::openSearch()
{
    setHeightTwips(kOpenHeight);
    m_searchBox->setFocus();
}

void SquareBar::localMap()
{
    openLink(LinkOpener::mapAddress(m_services.servers, CompactTexts::localMapText(m_services.latest.place())));
}

void SquareBar::worldMap()
{
    if (const auto place = CompactTexts::worldMapText(m_services.status.globalMonitor().caption))
        openLink(LinkOpener::mapAddress(m_services.servers, *place));
}

void SquareBar::keyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad 0 nearly opaque (254) down to keypad 9 nearly transparent (20).
        const int keyCode = 96 + (key - Qt::Key_0);
        applyOpacity((105 - keyCode) * 26 + 20);
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        askToQuit({});
        break;
    case Qt::Key_F1:
        openHelpDocument();
        break;
    case Qt::Key_S:
        openSearch();
        break;
    case Qt::Key_W:
        goWebsite();
        break;
    case Qt::Key_Y:
        toggleHitMap();
        break;
    default:
        break;
    }
}

void SquareBar::askToQuit(std::function<void()> afterAnswer)
{
    const QString caption = title() + QStringLiteral(" - Quit");
    const QString text = QStringLiteral("Are you sure you want to quit ") + title() + QStringLiteral(" ?");
    // The box is this bar's child: the answer never comes to a bar that is gone.
    auto answered = [this, afterAnswer = std::move(afterAnswer)](bool yes) {
        if (yes)
            m_services.programExit.quitProgram();
        if (afterAnswer)
            afterAnswer();
    };
    if (m_askQuit) {
        m_askQuit(caption, text, std::move(answered));
        return;
    }
    AnswerBox::askYesNo(this, caption, text, QMessageBox::Yes, std::move(answered));
}

void SquareBar::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        keyUp(event->key(), event->modifiers());
}

bool SquareBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_searchBox && type == QEvent::KeyRelease) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->isAutoRepeat())
            return false;
        // The window hears the key first, then the box; Escape closes the box once the question is answered.
        if (ke->key() == Qt::Key_Escape) {
            askToQuit([this] { setHeightTwips(kClosedHeight); });
            return true;
        }
        keyUp(ke->key(), ke->modifiers());
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            openLink(CompactAddresses::searchQuery(m_services.servers, m_searchBox->text()));
        return true;
    }
    if (watched == m_worldNumber && type == QEvent::MouseButtonRelease) {
        m_worldMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                       || type == QEvent::MouseButtonRelease;
    // The filter sees every other event of the two as well, and only a mouse event may be read as one.
    if (mouse && (watched == m_placeLabel || watched == m_panel)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            return dragPress(me);
        case QEvent::MouseMove:
            return dragMove(me);
        case QEvent::MouseButtonRelease:
            dragRelease();
            if (watched == m_placeLabel && me->button() == Qt::RightButton) {
                m_menu->popup(me->globalPosition().toPoint());
                return true;
            }
            return false;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SquareBar::mousePressEvent(QMouseEvent *event)
{
    dragPress(event);
}

void SquareBar::mouseMoveEvent(QMouseEvent *event)
{
    dragMove(event);
}

void SquareBar::mouseReleaseEvent(QMouseEvent *)
{
    dragRelease();
}
