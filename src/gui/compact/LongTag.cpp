#include "gui/compact/LongTag.h"

#include "core/alerts/LatestEvent.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshControl.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"
#include "core/status/StatusModel.h"
#include "gui/ScreenPlace.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "gui/TwipsPlace.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactColors.h"
#include "gui/compact/RefreshInterval.h"
#include "gui/compact/StrongestOnTag.h"
#include "gui/compact/TagSpacing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kHeight = 315;
constexpr int kPanelLeft = 80;
constexpr int kPanelTop = 30;
constexpr int kPanelHeight = 240;
constexpr int kButtonWidth = 270;
constexpr int kTagTop = 15;
constexpr int kButtonGap = 200;
constexpr int kEdgeBand = 1600;
constexpr int kComeBack = 5;
constexpr int kRefillEvery = 600;
constexpr int kFirstWidth = 7080;

enum EdgeChoice { Move = 0, Hide = 1, Ignore = 2 };

// The tags' face; a tag fitted into less room (fitPlace) gets it back before each layout.
QFont tagFace()
{
    return QFont(QStringLiteral("Arial"), 8);
}

void resetFace(QLabel *l)
{
    QFont f = tagFace();
    f.setBold(l->font().bold());
    if (l->font() != f)
        l->setFont(f);
}

int rowWidth(const TagSpacing::Widths &widths, int gap)
{
    return widths[0] + widths[1] + widths[2] + 2 * gap;
}

// A row that needs more than `room` (a narrow screen, or faces wider than designed) fits its place tag into
// what the other two leave: a condensed or smaller face, so that the rows never run into each other.
void fitPlace(QLabel *place, TagSpacing::Widths &widths, int room, int gap)
{
    if (rowWidth(widths, gap) <= room)
        return;
    widths[1] = qMax(0, room - widths[0] - widths[2] - 2 * gap);
    place->resize(widths[1], place->height());
    TextFit::fit(place);
    // The fitted text may need less than the room: the tag keeps to its text, as the others do.
    widths[1] = qMin(widths[1], place->sizeHint().width());
    place->resize(widths[1], place->height());
}

void setTextIfNew(QLabel *l, const QString &text)
{
    if (l->text() != text)
        l->setText(text);
}

} // namespace

LongTag::LongTag(const CompactDisplay::Services &services, WindowHub &hub, QWidget *parent)
    // Without a screen the tag takes its first width.
    : CompactStrip(services, hub, QStringLiteral("longTag"), SettingsCatalogue::kLongTagPlace, 0, kFirstWidth,
                   kFirstWidth, parent),
      m_panel(new QWidget(this)), m_menuButton(new QPushButton(m_panel)), m_comebackTimer(new QTimer(this))
{
    setBackground(this, CompactColors::system(CompactColors::Desktop));

    m_panel->setObjectName(QStringLiteral("panel"));
    setBackground(m_panel, Qt::black);
    m_panel->setMouseTracking(true);
    m_panel->installEventFilter(this);
    const QFont tagFont = tagFace();
    const char *tagNames[3] = {"MagnitudeTag", "PlaceTag", "TimeTag"};
    for (int i = 0; i < 3; ++i) {
        for (auto *row : {&m_last, &m_strong}) {
            auto *l = new QLabel(m_panel);
            l->setObjectName(QLatin1String(row == &m_last ? "last" : "strong") + QLatin1String(tagNames[i]));
            l->setFont(tagFont);
            l->setMouseTracking(true);
            l->installEventFilter(this);
            l->move(Twips::px(30), Twips::px(kTagTop));
            (*row)[i] = l;
        }
        m_strong[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setCheckable(true);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    m_menuButton->setStyleSheet(QStringLiteral("QPushButton { background: rgb(128,0,128); border: 1px solid black; }"
                                           "QPushButton:checked { border-style: inset; }"));
    m_menuButton->setMouseTracking(true);
    m_menuButton->installEventFilter(this);
    // It cannot be released by the user.
    connect(m_menuButton, &QPushButton::clicked, this, [this] { m_menuButton->setChecked(true); });

    m_comebackTimer->setObjectName(QStringLiteral("comebackTimer"));
    connect(m_comebackTimer, &QTimer::timeout, this, &LongTag::comebackTick);
    buildMenu();

    // Load.
    placeLongTag();
    applyOnTop();
    m_left = 0;
    m_width = screenWidthTwips();
    m_panelWidth = m_width - 100;
    m_menuButtonLeft = m_panelWidth - kButtonWidth;
    applyPlace();
    m_hub.setActiveBar(2);
    showStrongestOnTag();
    m_menuButton->setChecked(true);
}

void LongTag::buildMenu()
{
    addEntry("mnuRefresh", QStringLiteral("Refresh"),
             [this] { m_services.refresh.setCounter(int(m_services.settings.number(LiveSettings::Refresh)) - 1); });
    addEntry("mnuRecentWW", QStringLiteral("More Info"),
             [this] { openLink(CompactAddresses::recentWorldwide(m_services.servers)); });
    addHitMapEntry(m_menu, "mnuHitMap", QStringLiteral("Hit Map"));
    addEntry("mnuStrong", QStringLiteral("Strong Motion Maps"),
             [this] { openLink(CompactAddresses::strongMotionArchive(m_services.servers)); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep1"));
    addEntry("mnuRecrs", QStringLiteral("Expand"), [this] {
        m_hub.setActiveBar(0);
        m_comebackTimer->stop();
        m_hub.showMainWindow();
        // The hub lets this window go (it is loaded anew next time).
        m_hub.unloadLongTag();
    });
    addEntry("mnuSettings", QStringLiteral("Settings"), [this] {
        m_menuButton->setChecked(true);
        m_hub.showSettings();
        writeBarTop();
    });
    addMenuEnd("mnuabout");
}

void LongTag::placeLongTag()
{
    readOnTop();
    m_comebackTimer->setInterval(
        qMax(1, RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh))));
    // The tag always spans the screen from its left edge; with "Save size and position" it keeps its top.
    m_top = 0;
    if (m_services.settings.ticked(LiveSettings::KeepPosition))
        m_top = int(m_services.store.readNumber(SettingsCatalogue::LongTagTop));
    m_top = ScreenPlace::onScreenTwips(QRect(m_left, m_top, m_width, kHeight)).y();
}

void LongTag::applyPlace()
{
    TwipsPlace::place(this, m_left, m_top, m_width, kHeight);
    TwipsPlace::place(m_panel, kPanelLeft, kPanelTop, m_panelWidth, kPanelHeight);
    // The button stands on the panel's right end, where the window's twips put it.
    TwipsPlace::place(m_menuButton, m_menuButtonLeft - kPanelLeft, 0, kButtonWidth, kPanelHeight);
    m_menuButton->raise();
}

void LongTag::showStrongestOnTag()
{
    std::optional<StrongestOnTag::Record> stored;
    if (m_services.settings.number(LiveSettings::StrongerDisplay) == 0) {
        const SettingsStore &s = m_services.store;
        stored = StrongestOnTag::Record{s.readSetting(SettingsCatalogue::StrongestMagnitude),
                                        s.readSetting(SettingsCatalogue::StrongestPlace),
                                        s.readSetting(SettingsCatalogue::StrongestTime),
                                        s.readSetting(SettingsCatalogue::StrongestDate)};
    }
    const auto rows = StrongestOnTag::compute(m_services.events, m_services.latest, stored);
    if (!rows.tableRead)
        return;
    if (rows.strong)
        for (int i = 0; i < 3; ++i)
            setTextIfNew(m_strong[i], (*rows.strong)[i]);
    // Without a latest-event line the Last row and the layout stay as they were.
    if (!rows.last)
        return;
    for (int i = 0; i < 3; ++i)
        setTextIfNew(m_last[i], (*rows.last)[i]);
    layoutLongTag();
}

void LongTag::layoutLongTag()
{
    const LiveSettings &s = m_services.settings;
    const bool colorize = s.ticked(LiveSettings::Colorize);
    for (int i = 0; i < 3; ++i) {
        const QColor c = colorize ? CompactColors::tag(s.colorNumber(i))
                                  : CompactColors::system(CompactColors::InactiveCaptionText);
        // The time tags keep their weight.
        const std::optional<bool> bold = i < 2 ? std::optional<bool>(colorize) : std::nullopt;
        for (QLabel *l : {m_last[i], m_strong[i]}) {
            setTextColour(l, c);
            if (bold)
                setBold(l, *bold);
        }
    }
    TagSpacing::Widths lastWidths{}, strongWidths{};
    for (int i = 0; i < 3; ++i) {
        for (QLabel *l : {m_last[i], m_strong[i]}) {
            resetFace(l);
            l->adjustSize();
        }
        lastWidths[i] = m_last[i]->width();
        strongWidths[i] = m_strong[i]->width();
    }
    const int y = Twips::px(kTagTop);
    const int gap = Twips::px(kTagGap);
    const int strongEnd = Twips::px(m_menuButtonLeft) - Twips::px(kButtonGap);
    // Both rows with a gap between them; where they do not fit, each gets at least half.
    const int room = strongEnd - m_last[0]->x() - gap;
    if (rowWidth(lastWidths, gap) + rowWidth(strongWidths, gap) > room) {
        const int lastRoom = qMax(room / 2, room - rowWidth(strongWidths, gap));
        fitPlace(m_last[1], lastWidths, lastRoom, gap);
        fitPlace(m_strong[1], strongWidths, room - rowWidth(lastWidths, gap), gap);
    }
    const auto lastLefts = TagSpacing::fromLeft(m_last[0]->x(), lastWidths, gap);
    const auto strongLefts =
        TagSpacing::fromRight(Twips::px(m_menuButtonLeft), strongWidths, Twips::px(kButtonGap), gap);
    for (int i = 0; i < 3; ++i) {
        m_last[i]->move(lastLefts[i], y);
        m_strong[i]->move(strongLefts[i], y);
    }
}

void LongTag::reactToEdge(int xTwips)
{
    if (xTwips < m_width - kEdgeBand)
        return;
    switch (int(m_services.settings.number(LiveSettings::EdgeDetect))) {
    case Move:
        goAway(false);
        break;
    case Hide:
        goAway(true);
        break;
    default:
        break;
    }
    startComebackTimer();
}

void LongTag::goAway(bool hideIt)
{
    // Without a timer nothing would bring the tag back, so it stays.
    if (RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh)) == 0)
        return;
    m_awayTicks = 1;
    if (hideIt) {
        hide();
    } else {
        m_left = -int(m_services.settings.number(LiveSettings::EdgeOffset));
        applyPlace();
    }
}

void LongTag::startComebackTimer()
{
    const int ms = RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh));
    if (ms == 0)
        return;
    m_comebackTimer->setInterval(ms);
    if (!m_comebackTimer->isActive())
        m_comebackTimer->start();
}

bool LongTag::comebackTimerActive() const
{
    return m_comebackTimer->isActive();
}

void LongTag::comebackTick()
{
    if (m_awayTicks > 0 && ++m_awayTicks >= kComeBack) {
        m_left = 0;
        applyPlace();
        show();
        m_awayTicks = 0;
        m_comebackTimer->stop();
    }
    if (++m_refillTicks >= kRefillEvery) {
        m_refillTicks = 0;
        showStrongestOnTag();
    }
}

void LongTag::writeBarTop()
{
    m_services.settings.set(LiveSettings::BarTop, TextNumber::plain(m_top));
}

bool LongTag::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_panel && type == QEvent::MouseMove) {
        reactToEdge(int(static_cast<QMouseEvent *>(event)->position().x() * 15));
        return false;
    }
    if (watched == m_menuButton) {
        if (type == QEvent::MouseMove || type == QEvent::Enter)
            m_menuButton->setToolTip(m_menuButton->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            writeBarTop();
            m_menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    for (QLabel *tag : m_strong) {
        if (watched == tag && type == QEvent::MouseMove) {
            showWorldTip(tag);
            reactToEdge(int(static_cast<QMouseEvent *>(event)->position().x() * 15));
            return true;
        }
    }
    for (QLabel *tag : m_last) {
        if (watched == tag && type == QEvent::MouseButtonRelease)
            openEventInfo();
    }
    return QWidget::eventFilter(watched, event);
}

void LongTag::resizeBy(int delta)
{
    m_width += delta;
    m_panelWidth += delta;
    m_menuButtonLeft += delta;
    applyPlace();
    layoutLongTag();
}

void LongTag::afterStripKey(int key)
{
    if (key == Qt::Key_H) {
        goAway(true);
        startComebackTimer();
    }
}
