#include "gui/alert/QuakeAlertWindow.h"

#include "core/alerts/AlarmService.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkService.h"
#include "core/system/Clock.h"
#include "platform/WindowSystem.h"
#include "core/feeds/FeedSelection.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "gui/Twips.h"
#include "gui/TwipsPlace.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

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

QuakeAlertWindow::QuakeAlertWindow(const Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_services(services), m_magnitudeLabel(new QLabel(this)),
      m_secondLine(new QLabel(this))
{
    setObjectName(QStringLiteral("quakeAlertWindow"));
    setWindowTitle(QStringLiteral(" Quake Alert"));
    // The client area holds both lines with the magnitude's margins; its size and the lines' places are the
    // alert's look, so they are set by hand.
    setFixedSize(TwipsPlace::rect(0, 0, 3075, 1275).size());
    QPalette window = palette();
    window.setColor(QPalette::Window, window.color(QPalette::Highlight));
    setPalette(window);
    setAutoFillBackground(true);

    m_magnitudeLabel->setObjectName(QStringLiteral("magnitudeLabel"));
    TwipsPlace::place(m_magnitudeLabel, 60, 120, 2955, 750);
    m_magnitudeLabel->setFont(sansFont(24, true));
    QPalette magnitude = m_magnitudeLabel->palette();
    magnitude.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    m_magnitudeLabel->setPalette(magnitude);
    m_magnitudeLabel->setCursor(Qt::PointingHandCursor);
    m_magnitudeLabel->installEventFilter(this);

    m_secondLine->setObjectName(QStringLiteral("secondLine"));
    TwipsPlace::place(m_secondLine, 15, 990, 3015, 225);
    m_secondLine->setFont(sansFont(9.75, false));
    QPalette second = m_secondLine->palette();
    second.setColor(QPalette::WindowText, Qt::yellow);
    m_secondLine->setPalette(second);

    m_alarmDelay.setObjectName(QStringLiteral("alarmDelay"));
    m_alarmDelay.setInterval(100);
    connect(&m_alarmDelay, &QTimer::timeout, this, &QuakeAlertWindow::alarmDelayTick);

    // Events run between the moves of a shake.
    m_shakeTimer.setInterval(0);
    connect(&m_shakeTimer, &QTimer::timeout, this, &QuakeAlertWindow::shakeStep);
}

void QuakeAlertWindow::showEventAlert(const QString &magnitude, const QString &secondLine,
                                      const QString &eventPage)
{
    showAlert(magnitude);
    m_eventPage = eventPage;
    m_secondLine->setText(m_secondLine->fontMetrics().elidedText(secondLine, Qt::ElideRight, m_secondLine->width()));
    m_secondLine->setToolTip(secondLine);
    m_magnitudeLabel->setToolTip(eventPage);
}

void QuakeAlertWindow::openAlertPage()
{
    if (!m_eventPage) {
        openZonePage();
        return;
    }
    if (!m_eventPage->isEmpty())
        m_services.links.openLink(*m_eventPage);
}

void QuakeAlertWindow::showAlert(const QString &magnitude)
{
    m_eventPage.reset();
    m_secondLine->clear();
    m_secondLine->setToolTip(QString());
    m_magnitudeLabel->setToolTip(QString());
    show();
    m_alarmDelay.start();
    m_magnitudeLabel->setText(magnitude);
    shake();
}

int QuakeAlertWindow::shake()
{
    const QTime now = m_services.clock.now().time();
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

void QuakeAlertWindow::alarmDelayTick()
{
    m_alarmDelay.stop();
    if (m_services.settings.ticked(LiveSettings::EnableAlarmSound))
        m_services.alarm.playAlarm();
}

void QuakeAlertWindow::openZonePage()
{
    m_services.feed.selectFeedUrl(m_services.settings, m_services.servers);
    // The zone's page, read as the event links are.
    const QString link =
        Zones::alertLink(m_services.servers, m_services.feed.feedUrl(), m_services.eventTable.cell(0, 7));
    const QString page = EventAddress::resolve(m_services.feed.feedRoot(), link);
    if (!page.isEmpty())
        m_services.links.openLink(page);
}

bool QuakeAlertWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_magnitudeLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_magnitudeLabel->rect().contains(mouse->position().toPoint()))
            openAlertPage();
    }
    return QWidget::eventFilter(watched, event);
}
