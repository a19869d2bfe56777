#include "gui/compact/LongTag.h"

#include "core/alerts/LatestEvent.h"
#include "core/alerts/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "platform/WindowSystem.h"
#include "core/settings/Module1.h"
#include "core/refresh/RefreshControl.h"
#include "core/settings/TextNumber.h"
#include "gui/ScreenPlace.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactColors.h"
#include "gui/compact/CompactTexts.h"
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

void setLook(QLabel *l, const QColor &c, std::optional<bool> bold)
{
    QPalette p = l->palette();
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    }
    if (bold && l->font().bold() != *bold) {
        QFont f = l->font();
        f.setBold(*bold);
        l->setFont(f);
    }
}

void setTextIfNew(QLabel *l, const QString &text)
{
    if (l->text() != text)
        l->setText(text);
}

} // namespace

LongTag::LongTag(Module1 &module, WindowHub &hub, QWidget *parent)
    // Without a screen the tag takes its first width.
    : CompactStrip(module, hub, QStringLiteral("newTagFrm"), "long", 0, kFirstWidth, kFirstWidth, parent),
      m_picture(new QWidget(this)),
      m_check1(new QPushButton(this)), m_timer1(new QTimer(this))
{
    setBackground(this, CompactColors::system(CompactColors::Desktop));

    m_picture->setObjectName(QStringLiteral("Picture1"));
    setBackground(m_picture, Qt::black);
    m_picture->setMouseTracking(true);
    m_picture->installEventFilter(this);
    const QFont tagFont(QStringLiteral("Arial"), 8);
    for (int i = 0; i < 3; ++i) {
        for (auto *row : {&m_last, &m_strong}) {
            auto *l = new QLabel(m_picture);
            l->setObjectName(QStringLiteral("%1_%2").arg(row == &m_last ? "Label1" : "Label2").arg(i));
            l->setFont(tagFont);
            l->setMouseTracking(true);
            l->installEventFilter(this);
            l->move(Twips::px(30), Twips::px(kTagTop));
            (*row)[i] = l;
        }
        m_strong[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setCheckable(true);
    m_check1->setFocusPolicy(Qt::NoFocus);
    m_check1->setStyleSheet(QStringLiteral("QPushButton { background: rgb(128,0,128); border: 1px solid black; }"
                                           "QPushButton:checked { border-style: inset; }"));
    m_check1->setMouseTracking(true);
    m_check1->installEventFilter(this);
    // It cannot be released by the user.
    connect(m_check1, &QPushButton::clicked, this, [this] { m_check1->setChecked(true); });

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &LongTag::Timer1Tick);
    buildMenu();

    // Load.
    PlaceLongTag();
    ApplyOnTop();
    m_left = 0;
    m_width = screenWidthTwips();
    m_pictureWidth = m_width - 100;
    m_check1Left = m_pictureWidth - kButtonWidth;
    applyPlace();
    m_hub.setActiveBar(2);
    ShowStrongestOnTag();
    m_check1->setChecked(true);
    WindowSystem::noteLimits(m.statusModel());
}

void LongTag::buildMenu()
{
    const auto add = [this](const char *name, const QString &caption, std::function<void()> slot) {
        addEntry(m_menu, name, caption, std::move(slot));
    };
    add("mnuRefresh", QStringLiteral("Refresh"),
        [this] { m.refresh->setCounter(int(m.settings().number(LiveSettings::Refresh)) - 1); });
    add("mnuRecentWW", QStringLiteral("More Info"), [this] { openLink(CompactAddresses::recentWorldwide(m.servers())); });
    addHitMapEntry(m_menu, "mnuHitMap", QStringLiteral("Hit Map"));
    add("mnuStrong", QStringLiteral("Strong Motion Maps"),
        [this] { openLink(CompactAddresses::strongMotionArchive(m.servers())); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep1"));
    add("mnuRecrs", QStringLiteral("Expand"), [this] {
        m_hub.setActiveBar(0);
        m_timer1->stop();
        m_hub.showMainWindow();
        // The hub lets this window go (it is loaded anew next time).
        m_hub.unloadLongTag();
    });
    add("mnuSettings", QStringLiteral("Settings"), [this] {
        m_check1->setChecked(true);
        m_hub.showSettings();
        writeBarTop();
    });
    addMenuEnd("mnuabout");
}

void LongTag::PlaceLongTag()
{
    readOnTop();
    m_timer1->setInterval(qMax(1, RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh))));
    // The tag always spans the screen from its left edge; with "Save size and position" it keeps its top.
    m_top = 0;
    if (m.settings().ticked(LiveSettings::KeepPosition))
        m_top = int(m.store().ReadNumber(QStringLiteral("longTop")));
    m_top = ScreenPlace::onScreenTwips(QRect(m_left, m_top, m_width, kHeight)).y();
}

void LongTag::applyPlace()
{
    setGeometry(Twips::px(m_left), Twips::px(m_top), Twips::px(m_width), Twips::px(kHeight));
    m_picture->setGeometry(Twips::px(kPanelLeft), Twips::px(kPanelTop), Twips::px(m_pictureWidth),
                           Twips::px(kPanelHeight));
    m_check1->setGeometry(Twips::px(m_check1Left), Twips::px(kPanelTop), Twips::px(kButtonWidth),
                          Twips::px(kPanelHeight));
    m_check1->raise();
}

void LongTag::ShowStrongestOnTag()
{
    std::optional<StrongestOnTag::Record> stored;
    if (m.settings().number(LiveSettings::StrongerDisplay) == 0) {
        const SettingsStore &s = m.store();
        stored = StrongestOnTag::Record{s.ReadSetting(QLatin1String(LatestEvent::kLastBig)),
                                        s.ReadSetting(QLatin1String(LatestEvent::kBigPlace)),
                                        s.ReadSetting(QLatin1String(LatestEvent::kBigTime)),
                                        s.ReadSetting(QLatin1String(LatestEvent::kBigDate))};
    }
    const auto rows = StrongestOnTag::compute(m.eventTable(), m.latestEvent(), stored);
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
    LayoutLongTag();
}

void LongTag::LayoutLongTag()
{
    const LiveSettings &s = m.settings();
    const bool colorize = s.ticked(LiveSettings::Colorize);
    for (int i = 0; i < 3; ++i) {
        const QColor c = colorize ? CompactColors::tag(s.colorNumber(i))
                                  : CompactColors::system(CompactColors::InactiveCaptionText);
        // The time tags keep their weight.
        const std::optional<bool> bold = i < 2 ? std::optional<bool>(colorize) : std::nullopt;
        setLook(m_last[i], c, bold);
        setLook(m_strong[i], c, bold);
    }
    TagSpacing::Widths lastWidths{}, strongWidths{};
    for (int i = 0; i < 3; ++i) {
        m_last[i]->adjustSize();
        m_strong[i]->adjustSize();
        lastWidths[i] = m_last[i]->width();
        strongWidths[i] = m_strong[i]->width();
    }
    const int y = Twips::px(kTagTop);
    const auto lastLefts = TagSpacing::fromLeft(m_last[0]->x(), lastWidths, Twips::px(kTagGap));
    const auto strongLefts =
        TagSpacing::fromRight(Twips::px(m_check1Left), strongWidths, Twips::px(kButtonGap), Twips::px(kTagGap));
    for (int i = 0; i < 3; ++i) {
        m_last[i]->move(lastLefts[i], y);
        m_strong[i]->move(strongLefts[i], y);
    }
}

void LongTag::EdgeReaction(int xTwips)
{
    if (xTwips < m_width - kEdgeBand)
        return;
    switch (int(m.settings().number(LiveSettings::EdgeDetect))) {
    case Move:
        goAway(false);
        break;
    case Hide:
        goAway(true);
        break;
    default:
        break;
    }
    startTimer1();
}

void LongTag::goAway(bool hideIt)
{
    // Without a timer nothing would bring the tag back, so it stays.
    if (RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh)) == 0)
        return;
    m_awayTicks = 1;
    if (hideIt) {
        hide();
    } else {
        m_left = -int(m.settings().number(LiveSettings::EdgeOffset));
        applyPlace();
    }
}

void LongTag::startTimer1()
{
    const int ms = RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh));
    if (ms == 0)
        return;
    m_timer1->setInterval(ms);
    if (!m_timer1->isActive())
        m_timer1->start();
}

bool LongTag::timer1Active() const
{
    return m_timer1->isActive();
}

void LongTag::Timer1Tick()
{
    if (m_awayTicks > 0 && ++m_awayTicks >= kComeBack) {
        m_left = 0;
        applyPlace();
        show();
        m_awayTicks = 0;
        m_timer1->stop();
    }
    if (++m_refillTicks >= kRefillEvery) {
        m_refillTicks = 0;
        ShowStrongestOnTag();
    }
}

void LongTag::writeBarTop()
{
    m.settings().set(LiveSettings::BarTop, TextNumber::plain(m_top));
}

bool LongTag::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_picture && type == QEvent::MouseMove) {
        EdgeReaction(int(static_cast<QMouseEvent *>(event)->position().x() * 15));
        return false;
    }
    if (watched == m_check1) {
        if (type == QEvent::MouseMove || type == QEvent::Enter)
            m_check1->setToolTip(m_check1->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            writeBarTop();
            m_menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    for (QLabel *tag : m_strong) {
        if (watched == tag && type == QEvent::MouseMove) {
            if (m.settings().ticked(LiveSettings::WorldSnapshot))
                tag->setToolTip(CompactTexts::worldToolTip(m.statusModel().globalMonitor().caption));
            EdgeReaction(int(static_cast<QMouseEvent *>(event)->position().x() * 15));
            return true;
        }
    }
    for (QLabel *tag : m_last) {
        if (watched == tag && type == QEvent::MouseButtonRelease && m_eventInfoLink)
            openPageLink(m_eventInfoLink());
    }
    return QWidget::eventFilter(watched, event);
}

void LongTag::resizeBy(int delta)
{
    m_width += delta;
    m_pictureWidth += delta;
    m_check1Left += delta;
    applyPlace();
    LayoutLongTag();
}

void LongTag::afterStripKey(int key)
{
    if (key == Qt::Key_H) {
        goAway(true);
        startTimer1();
    }
}
