#include "gui/compact/ShortBar.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
#include "core/refresh/RefreshControl.h"
#include "core/system/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"
#include "core/status/StatusModel.h"
#include "gui/ScreenPlace.h"
#include "gui/Twips.h"
#include "gui/TwipsPlace.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactColors.h"
#include "gui/compact/RefreshInterval.h"
#include "gui/compact/TagSpacing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kHeight = 435;
constexpr int kTagTop = 75;
constexpr int kFoldEvery = 100;
constexpr int kUnfoldBand = 220;
const QColor kPanelUnfolded(0, 90, 245);

} // namespace

ShortBar::ShortBar(const CompactDisplay::Services &services, WindowHub &hub, QWidget *parent)
    // Without a screen the keys see one 0 twips wide.
    : CompactStrip(services, hub, QStringLiteral("shortBar"), SettingsCatalogue::kShortBarPlace, 50, 7935, 0, parent),
      m_panel(new QWidget(this)), m_menuButton(new QToolButton(this)), m_autoRefreshButton(new QToolButton(this)),
      m_onLabel(new QLabel(QStringLiteral("ON"), this)), m_relayoutTimer(new QTimer(this))
{
    setBackgroundIfNew(this, CompactColors::system(CompactColors::ActiveBorder));

    m_panel->setObjectName(QStringLiteral("panel"));
    setBackgroundIfNew(m_panel, Qt::black);
    m_panel->setMouseTracking(true);
    m_panel->installEventFilter(this);
    QFont tagFont = font();
    tagFont.setPointSizeF(8);
    const char *tagNames[3] = {"magnitudeTag", "placeTag", "timeTag"};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(m_panel);
        l->setObjectName(QLatin1String(tagNames[i]));
        l->setFont(tagFont);
        l->setToolTip(QStringLiteral("Latest Event/ Click to expand"));
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->move(Twips::px(45), Twips::px(kTagTop));
        m_tags[i] = l;
    }

    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setCheckable(true);
    m_menuButton->setArrowType(Qt::DownArrow);
    m_menuButton->setToolTip(QStringLiteral("Menu"));
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    connect(m_menuButton, &QToolButton::clicked, this, &ShortBar::menuButtonClicked);

    m_autoRefreshButton->setObjectName(QStringLiteral("autoRefreshButton"));
    m_autoRefreshButton->setCheckable(true);
    m_autoRefreshButton->setToolTip(QStringLiteral("ON/OFF"));
    m_autoRefreshButton->setFocusPolicy(Qt::NoFocus);
    m_autoRefreshButton->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid gray; border-radius: 2px; }"
                                           "QToolButton:checked { background: rgb(0, 170, 0); border-style: inset; }"));
    connect(m_autoRefreshButton, &QToolButton::clicked, this, &ShortBar::autoRefreshClicked);

    m_onLabel->setObjectName(QStringLiteral("onLabel"));
    // Arial 9 bold, smaller where the font in use would not fit "ON" into its place.
    QFont onFont(QStringLiteral("Arial"), 9, QFont::Bold);
    while (onFont.pointSizeF() > 6 && QFontMetrics(onFont).horizontalAdvance(m_onLabel->text()) > Twips::px(255))
        onFont.setPointSizeF(onFont.pointSizeF() - 0.5);
    m_onLabel->setFont(onFont);
    m_onLabel->setEnabled(false);

    m_relayoutTimer->setObjectName(QStringLiteral("relayoutTimer"));
    connect(m_relayoutTimer, &QTimer::timeout, this, &ShortBar::relayoutTick);

    buildMenu();
    // "Bar Left" edited while the bar is in use is stored at once, and the bar moves there.
    connect(&m_services.settings, &LiveSettings::changed, this, [this](LiveSettings::Setting setting) {
        if (setting != LiveSettings::BarLeft || m_hub.activeBar() != 1)
            return;
        m_services.settings.store(LiveSettings::BarLeft);
        setBarLeft(int(m_services.settings.number(LiveSettings::BarLeft)));
    });

    // Load.
    placeShortBar();
    applyPlace();
    applyOnTop();
    if (!m_services.settings.text(LiveSettings::Area).isEmpty())
        setAutoRefresh(true);
    else
        layoutShortBar();
    m_hub.setActiveBar(1);
}

void ShortBar::buildMenu()
{
    addEntry("mnuSetings", QStringLiteral("Settings"), [this] { m_hub.showSettings(); });
    addEntry("mnuRecords", QStringLiteral("Expand"), [this] {
        m_hub.setActiveBar(0);
        setRelayoutTimer(false);
        m_hub.showMainWindow();
        hide();
    });
    addHitMapEntry(m_menu, "mnuHitMap", QStringLiteral("Hit Map"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep1"));
    addEntry("mnuRecentWW", QStringLiteral("More Info"), [this] { openPageLink(latestEventLink()); });
    addEntry("mnuStrong", QStringLiteral("Strong Motion Maps"),
             [this] { openLink(CompactAddresses::strongMotionArchive(m_services.servers)); });
    addMenuEnd("mnuAbout");
}

void ShortBar::placeShortBar()
{
    readOnTop();
    m_top = int(m_services.settings.number(LiveSettings::BarTop));
    m_left = 50;
    m_relayoutTimer->setInterval(
        qMax(1, RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh))));
    if (m_services.settings.ticked(LiveSettings::KeepPosition)) {
        m_top = int(m_services.store.readNumber(SettingsCatalogue::ShortBarTop));
        m_left = int(m_services.store.readNumber(SettingsCatalogue::ShortBarLeft));
    }
    const QPoint onScreen = ScreenPlace::onScreenTwips(QRect(m_left, m_top, m_width, kHeight));
    m_left = onScreen.x();
    m_top = onScreen.y();
}

void ShortBar::applyPlace()
{
    TwipsPlace::place(this, m_left, m_top, m_width, kHeight);
    TwipsPlace::place(m_panel, 75, 45, m_panelWidth, 350);
    TwipsPlace::place(m_menuButton, m_buttonsLeft, 10, 225, 195);
    TwipsPlace::place(m_autoRefreshButton, m_buttonsLeft, 225, 225, 195);
    TwipsPlace::place(m_onLabel, m_onLabelLeft, 165, 255, 225);
    update();
}

void ShortBar::layoutShortBar()
{
    const LiveSettings &s = m_services.settings;
    const bool colorize = s.ticked(LiveSettings::Colorize);
    for (int i = 0; i < 3; ++i) {
        setTextColour(m_tags[i], colorize ? CompactColors::tag(s.colorNumber(i))
                                          : CompactColors::system(CompactColors::InactiveCaptionText));
        // The time tag keeps its weight when coloured.
        if (!colorize)
            setBold(m_tags[i], false);
        else if (i < 2)
            setBold(m_tags[i], true);
    }
    const LatestEventLine &line = m_services.latest;
    const QString texts[3] = {QStringLiteral("Mag: ") + line.magnitude(), QStringLiteral("location: ") + line.place(),
                              QStringLiteral("at: ") + line.timeText()};
    TagSpacing::Widths widths{};
    for (int i = 0; i < 3; ++i) {
        if (m_tags[i]->text() != texts[i])
            m_tags[i]->setText(texts[i]);
        m_tags[i]->adjustSize();
        widths[i] = m_tags[i]->width();
    }
    const auto lefts = TagSpacing::fromLeft(m_tags[0]->x(), widths, Twips::px(kTagGap));
    for (int i = 1; i < 3; ++i)
        if (m_tags[i]->x() != lefts[i])
            m_tags[i]->move(lefts[i], m_tags[i]->y());
}

QString ShortBar::latestEventLink() const
{
    const QString link = m_services.events.cell(0, 7);
    if (!link.contains(QLatin1Char('/')))
        return QString();
    return EventAddress::resolve(m_services.feed.feedRoot(), link);
}

void ShortBar::setBarLeft(int twips)
{
    m_left = twips;
    applyPlace();
}

void ShortBar::setAutoRefresh(bool on)
{
    m_autoRefreshButton->setChecked(on);
    autoRefreshClicked();
}

bool ShortBar::autoRefresh() const
{
    return m_autoRefreshButton->isChecked();
}

void ShortBar::autoRefreshClicked()
{
    const bool on = m_autoRefreshButton->isChecked();
    layoutShortBar();
    setRelayoutTimer(on);
    // The switch stands for the main window's auto refresh: the refresh timer follows it.
    if (on)
        m_services.refresh.startTimer();
    else
        m_services.refresh.stopTimer();
    m_onLabel->setEnabled(on);
    if (m_hub.autoRefresh() != on)
        m_hub.setAutoRefresh(on);
}

void ShortBar::menuButtonClicked()
{
    if (m_menuButton->isChecked()) {
        m_collapseTicks = 0;
        m_menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    }
    m_menuButton->setChecked(false);
}

void ShortBar::setRelayoutTimer(bool on)
{
    m_relayoutTimer->setInterval(
        qMax(1, RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh))));
    // A refresh value of 0 gives no timer at all.
    if (on && RefreshInterval::milliseconds(m_services.settings.text(LiveSettings::Refresh)) > 0)
        m_relayoutTimer->start();
    else
        m_relayoutTimer->stop();
}

bool ShortBar::relayoutTimerActive() const
{
    return m_relayoutTimer->isActive();
}

int ShortBar::relayoutInterval() const
{
    return m_relayoutTimer->interval();
}

void ShortBar::relayoutTick()
{
    if (++m_collapseTicks >= kFoldEvery) {
        m_collapseTicks = 0;
        fold();
    }
    layoutShortBar();
}

void ShortBar::fold()
{
    // The narrower strip leaves "ON" outside as well.
    m_menuButton->hide();
    m_autoRefreshButton->hide();
    m_onLabel->hide();
    m_width = m_panelWidth + 150;
    setBackgroundIfNew(m_panel, Qt::black);
    m_folded = true;
    applyPlace();
}

void ShortBar::unfold()
{
    m_menuButton->show();
    m_autoRefreshButton->show();
    m_onLabel->show();
    m_width = m_onLabelLeft + 255 + 60;
    setBackgroundIfNew(this, CompactColors::system(CompactColors::ActiveCaption));
    setBackgroundIfNew(m_panel, kPanelUnfolded);
    if (!m_services.settings.ticked(LiveSettings::Colorize))
        setTextColour(m_tags[0], CompactColors::system(CompactColors::InactiveCaptionText));
    m_folded = false;
    applyPlace();
}

bool ShortBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::MouseMove) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->position().y() * 15 < kUnfoldBand)
            unfold();
        return false;
    }
    for (QLabel *tag : m_tags) {
        if (watched != tag)
            continue;
        if (event->type() == QEvent::MouseButtonRelease)
            openEventInfo();
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            showWorldTip(tag);
    }
    return QWidget::eventFilter(watched, event);
}

void ShortBar::resizeBy(int delta)
{
    m_width += delta;
    m_panelWidth += delta;
    m_buttonsLeft += delta;
    m_onLabelLeft += delta;
    applyPlace();
    layoutShortBar();
}

void ShortBar::setBackgroundIfNew(QWidget *w, const QColor &c)
{
    if (w->palette().color(QPalette::Window) != c || !w->autoFillBackground())
        setBackground(w, c);
}

void ShortBar::paintEvent(QPaintEvent *)
{
    // The rounded frame round the strip.
    QPainter p(this);
    p.setPen(CompactColors::system(CompactColors::InactiveBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(Twips::px(10) + 0.5, Twips::px(15) + 0.5, Twips::px(7320) - 1, Twips::px(405) - 1), 4, 4);
}

void ShortBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again from the main window's toolbar: follow its auto-refresh button.
    if (m_hub.autoRefresh() != m_autoRefreshButton->isChecked()) {
        m_autoRefreshButton->setChecked(m_hub.autoRefresh());
        setRelayoutTimer(m_autoRefreshButton->isChecked());
        m_onLabel->setEnabled(m_autoRefreshButton->isChecked());
    }
    if (m_autoRefreshButton->isChecked() && !m_relayoutTimer->isActive())
        setRelayoutTimer(true);
}
