#include "gui/compact/ShortBar.h"

#include "core/alerts/LatestEventLine.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshControl.h"
#include "core/refresh/Clock.h"
#include "platform/WindowSystem.h"
#include "core/settings/Module1.h"
#include "core/settings/TextNumber.h"
#include "gui/ScreenPlace.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactColors.h"
#include "gui/compact/CompactTexts.h"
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

void setTextColour(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    if (p.color(QPalette::WindowText) == c)
        return;
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

void setBold(QLabel *l, bool bold)
{
    if (l->font().bold() == bold)
        return;
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

} // namespace

ShortBar::ShortBar(Module1 &module, WindowHub &hub, QWidget *parent)
    // Without a screen the keys see one 0 twips wide.
    : CompactStrip(module, hub, QStringLiteral("Form1"), "short", 50, 7935, 0, parent), m_picture(new QWidget(this)),
      m_check1(new QToolButton(this)), m_check2(new QToolButton(this)),
      m_label5(new QLabel(QStringLiteral("ON"), this)), m_timer1(new QTimer(this))
{
    setBackgroundIfNew(this, CompactColors::system(CompactColors::ActiveBorder));

    m_picture->setObjectName(QStringLiteral("Picture1"));
    setBackgroundIfNew(m_picture, Qt::black);
    m_picture->setMouseTracking(true);
    m_picture->installEventFilter(this);
    QFont tagFont = font();
    tagFont.setPointSizeF(8);
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(m_picture);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setFont(tagFont);
        l->setToolTip(QStringLiteral("Latest Event/ Click to expand"));
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->move(Twips::px(45), Twips::px(kTagTop));
        m_tags[i] = l;
    }

    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setCheckable(true);
    m_check1->setArrowType(Qt::DownArrow);
    m_check1->setToolTip(QStringLiteral("Menu"));
    m_check1->setFocusPolicy(Qt::NoFocus);
    connect(m_check1, &QToolButton::clicked, this, &ShortBar::check1Clicked);

    m_check2->setObjectName(QStringLiteral("Check2"));
    m_check2->setCheckable(true);
    m_check2->setToolTip(QStringLiteral("ON/OFF"));
    m_check2->setFocusPolicy(Qt::NoFocus);
    m_check2->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid gray; border-radius: 2px; }"
                                           "QToolButton:checked { background: rgb(0, 170, 0); border-style: inset; }"));
    connect(m_check2, &QToolButton::clicked, this, &ShortBar::check2Clicked);

    m_label5->setObjectName(QStringLiteral("Label5"));
    // Arial 9 bold, smaller where the font in use would not fit "ON" into its place.
    QFont onFont(QStringLiteral("Arial"), 9, QFont::Bold);
    while (onFont.pointSizeF() > 6 && QFontMetrics(onFont).horizontalAdvance(m_label5->text()) > Twips::px(255))
        onFont.setPointSizeF(onFont.pointSizeF() - 0.5);
    m_label5->setFont(onFont);
    m_label5->setEnabled(false);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &ShortBar::Timer1Tick);

    buildMenu();
    // "Bar Left" edited while the bar is in use is stored at once, and the bar moves there.
    connect(&m.settings(), &LiveSettings::changed, this, [this](LiveSettings::Setting setting) {
        if (setting != LiveSettings::BarLeft || m_hub.activeBar() != 1)
            return;
        m.settings().store(LiveSettings::BarLeft);
        setBarLeft(int(m.settings().number(LiveSettings::BarLeft)));
    });

    // Load.
    PlaceShortBar();
    applyPlace();
    ApplyOnTop();
    if (!m.settings().text(LiveSettings::Area).isEmpty())
        setCheck2(true);
    else
        LayoutShortBar();
    m_hub.setActiveBar(1);
    WindowSystem::noteLimits(m.statusModel());
}

void ShortBar::buildMenu()
{
    const auto add = [this](const char *name, const QString &caption, std::function<void()> slot) {
        addEntry(m_menu, name, caption, std::move(slot));
    };
    add("mnuSetings", QStringLiteral("Settings"), [this] { m_hub.showSettings(); });
    add("mnuRecords", QStringLiteral("Expand"), [this] {
        m_hub.setActiveBar(0);
        setTimer1(false);
        m_hub.showMainWindow();
        hide();
    });
    addHitMapEntry(m_menu, "mnuHitMap", QStringLiteral("Hit Map"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep1"));
    add("mnuRecentWW", QStringLiteral("More Info"), [this] { openPageLink(LatestEventLink()); });
    add("mnuStrong", QStringLiteral("Strong Motion Maps"),
        [this] { openLink(CompactAddresses::strongMotionArchive(m.servers())); });
    addMenuEnd("mnuAbout");
}

void ShortBar::PlaceShortBar()
{
    readOnTop();
    m_top = int(m.settings().number(LiveSettings::BarTop));
    m_left = 50;
    m_timer1->setInterval(qMax(1, RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh))));
    if (m.settings().ticked(LiveSettings::KeepPosition)) {
        m_top = int(m.store().ReadNumber(QStringLiteral("shortTop")));
        m_left = int(m.store().ReadNumber(QStringLiteral("shortLeft")));
    }
    const QPoint onScreen = ScreenPlace::onScreenTwips(QRect(m_left, m_top, m_width, kHeight));
    m_left = onScreen.x();
    m_top = onScreen.y();
}

void ShortBar::applyPlace()
{
    setGeometry(Twips::px(m_left), Twips::px(m_top), Twips::px(m_width), Twips::px(kHeight));
    setTwipsGeometry(m_picture, 75, 45, m_pictureWidth, 350);
    setTwipsGeometry(m_check1, m_buttonsLeft, 10, 225, 195);
    setTwipsGeometry(m_check2, m_buttonsLeft, 225, 225, 195);
    setTwipsGeometry(m_label5, m_label5Left, 165, 255, 225);
    update();
}

void ShortBar::LayoutShortBar()
{
    const LiveSettings &s = m.settings();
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
    const LatestEventLine &line = m.latestEvent();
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

QString ShortBar::LatestEventLink() const
{
    const QString link = m.eventTable().cell(0, 7);
    if (!link.contains(QLatin1Char('/')))
        return QString();
    return EventAddress::resolve(m.feed().feedRoot(), link);
}

void ShortBar::setBarLeft(int twips)
{
    m_left = twips;
    applyPlace();
}

void ShortBar::setCheck2(bool on)
{
    m_check2->setChecked(on);
    check2Clicked();
}

bool ShortBar::check2() const
{
    return m_check2->isChecked();
}

void ShortBar::check2Clicked()
{
    const bool on = m_check2->isChecked();
    LayoutShortBar();
    setTimer1(on);
    // The switch stands for the main window's auto refresh: the refresh timer follows it.
    if (on)
        m.refresh->startTimer();
    else
        m.refresh->stopTimer();
    m_label5->setEnabled(on);
    if (m_hub.autoRefresh() != on)
        m_hub.setAutoRefresh(on);
}

void ShortBar::check1Clicked()
{
    if (m_check1->isChecked()) {
        m_collapseTicks = 0;
        m_menu->popup(m_check1->mapToGlobal(QPoint(0, m_check1->height())));
    }
    m_check1->setChecked(false);
}

void ShortBar::setTimer1(bool on)
{
    m_timer1->setInterval(qMax(1, RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh))));
    // A refresh value of 0 gives no timer at all.
    if (on && RefreshInterval::milliseconds(m.settings().text(LiveSettings::Refresh)) > 0)
        m_timer1->start();
    else
        m_timer1->stop();
}

bool ShortBar::timer1Active() const
{
    return m_timer1->isActive();
}

int ShortBar::timer1Interval() const
{
    return m_timer1->interval();
}

void ShortBar::Timer1Tick()
{
    if (++m_collapseTicks >= kFoldEvery) {
        m_collapseTicks = 0;
        fold();
    }
    LayoutShortBar();
}

void ShortBar::fold()
{
    m_check1->hide();
    m_check2->hide();
    m_width = m_pictureWidth + 150;
    setBackgroundIfNew(m_picture, Qt::black);
    m_folded = true;
    applyPlace();
}

void ShortBar::unfold()
{
    m_check1->show();
    m_check2->show();
    m_width = m_label5Left + 255 + 60;
    setBackgroundIfNew(this, CompactColors::system(CompactColors::ActiveCaption));
    setBackgroundIfNew(m_picture, kPanelUnfolded);
    if (!m.settings().ticked(LiveSettings::Colorize))
        setTextColour(m_tags[0], CompactColors::system(CompactColors::InactiveCaptionText));
    m_folded = false;
    applyPlace();
}

bool ShortBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseMove) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->position().y() * 15 < kUnfoldBand)
            unfold();
        return false;
    }
    for (QLabel *tag : m_tags) {
        if (watched != tag)
            continue;
        if (event->type() == QEvent::MouseButtonRelease && m_eventInfoLink)
            openPageLink(m_eventInfoLink());
        if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            && m.settings().ticked(LiveSettings::WorldSnapshot))
            tag->setToolTip(CompactTexts::worldToolTip(m.statusModel().globalMonitor().caption));
    }
    return QWidget::eventFilter(watched, event);
}

void ShortBar::resizeBy(int delta)
{
    m_width += delta;
    m_pictureWidth += delta;
    m_buttonsLeft += delta;
    m_label5Left += delta;
    applyPlace();
    LayoutShortBar();
}

void ShortBar::setBackgroundIfNew(QWidget *w, const QColor &c)
{
    if (w->palette().color(QPalette::Window) != c || !w->autoFillBackground())
        setBackground(w, c);
}

void ShortBar::paintEvent(QPaintEvent *)
{
    // Shape1: the rounded frame round the strip.
    QPainter p(this);
    p.setPen(CompactColors::system(CompactColors::InactiveBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(Twips::px(10) + 0.5, Twips::px(15) + 0.5, Twips::px(7320) - 1, Twips::px(405) - 1), 4, 4);
}

void ShortBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again from the main window's toolbar: follow its auto-refresh button.
    if (m_hub.autoRefresh() != m_check2->isChecked()) {
        m_check2->setChecked(m_hub.autoRefresh());
        setTimer1(m_check2->isChecked());
        m_label5->setEnabled(m_check2->isChecked());
    }
    if (m_check2->isChecked() && !m_timer1->isActive())
        setTimer1(true);
}
