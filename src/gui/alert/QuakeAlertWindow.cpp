#include "gui/alert/QuakeAlertWindow.h"

#include "core/alerts/AlarmService.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkService.h"
#include "core/refresh/Clock.h"
#include "platform/WindowSystem.h"
#include "core/settings/Module1.h"
#include "gui/Twips.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

int draw(std::mt19937 &generator, int range)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    return int(uniform(generator) * range);
}

QFont sansFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QuakeAlertWindow::QuakeAlertWindow(Module1 &module, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m(module)
{
    setWindowTitle(QStringLiteral(" Quake Alert"));
    // The client area holds both labels with the first one's margins.
    setFixedSize(Twips::px(3075), Twips::px(1275));
    QPalette window = palette();
    window.setColor(QPalette::Window, window.color(QPalette::Highlight));
    setPalette(window);
    setAutoFillBackground(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(60, 120, 2955, 750));
    Label1->setFont(sansFont(24, true));
    QPalette magnitude = Label1->palette();
    magnitude.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    Label1->setPalette(magnitude);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(15, 990, 3015, 225));
    Label2->setFont(sansFont(9.75, false));
    QPalette second = Label2->palette();
    second.setColor(QPalette::WindowText, Qt::yellow);
    Label2->setPalette(second);

    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &QuakeAlertWindow::Timer1Tick);

    // Events run between the moves of a shake.
    m_shakeTimer.setInterval(0);
    connect(&m_shakeTimer, &QTimer::timeout, this, &QuakeAlertWindow::shakeStep);
}

void QuakeAlertWindow::showAlert(const QString &magnitude)
{
    Label2->clear();
    show();
    Timer1.start();
    Label1->setText(magnitude);
    ShakeAlertWindow();
}

int QuakeAlertWindow::ShakeAlertWindow()
{
    const QTime now = m.clock().now().time();
    std::mt19937 generator(unsigned(now.msecsSinceStartOfDay() / 1000));
    const int moves = draw(generator, 600);
    // A window left partly off its screen comes back fully on it; the jolt starts and ends there.
    const QPoint start = WindowSystem::keptOnScreen(this, pos());
    if (start != pos())
        move(start);
    m_shakes.append(Shake{generator, moves, start, 0, 0});
    m_shakeTimer.start();
    return moves;
}

void QuakeAlertWindow::shakeStep()
{
    if (m_shakes.isEmpty()) {
        m_shakeTimer.stop();
        return;
    }
    // Moving may run handlers that start another shake, so the list is done with before the window moves.
    Shake &s = m_shakes.last();
    const QPoint start = s.start;
    bool moved = false;
    QPoint place;
    if (s.movesLeft > 0) {
        --s.movesLeft;
        int dy = draw(s.generator, 50);
        if (draw(s.generator, 2) + 1 == 1)
            dy = -dy;
        int dx = draw(s.generator, 50);
        if (draw(s.generator, 2) + 1 == 1)
            dx = -dx;
        // The moves add up in twips, so small steps are not lost to rounding; at a screen edge the window
        // stops, and the next moves go on from there.
        s.left += dx;
        s.top += dy;
        const QPoint wanted = s.start + QPoint(Twips::px(s.left), Twips::px(s.top));
        place = WindowSystem::keptOnScreen(this, wanted);
        if (place.x() != wanted.x())
            s.left = (place.x() - s.start.x()) * 15;
        if (place.y() != wanted.y())
            s.top = (place.y() - s.start.y()) * 15;
        moved = true;
    }
    const bool ended = s.movesLeft == 0;
    if (ended)
        m_shakes.removeLast();
    const bool allEnded = m_shakes.isEmpty();
    if (allEnded)
        m_shakeTimer.stop();
    if (moved) {
        move(place);
        repaint();
    }
    if (ended)
        move(start);
    if (allEnded)
        emit shakeFinished();
}

void QuakeAlertWindow::Timer1Tick()
{
    Timer1.stop();
    if (m.settings().ticked(LiveSettings::EnableAlarmSound) && m.alarm)
        m.alarm->PlayAlarm();
}

void QuakeAlertWindow::Label1Click()
{
    m.feed().selectFeedUrl(m.settings(), m.servers());
    // The zone's page, read as the event links are.
    const QString page = EventAddress::resolve(m.feed().feedRoot(), m.feed().feedUrl());
    if (m.links && !page.isEmpty())
        m.links->OpenLink(page);
}

bool QuakeAlertWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint()))
            Label1Click();
    }
    return QWidget::eventFilter(watched, event);
}
