#include "gui/alert/QuakeAlertWindow.h"

#include "core/alerts/AlarmService.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkService.h"
#include "core/refresh/Clock.h"
#include "platform/WindowSystem.h"
#include "core/settings/Module1.h"
#include "gui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <random>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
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
}

void QuakeAlertWindow::showAlert(const QString &magnitude)
{
    Label2->clear();
    show();
    Timer1.start();
    Label1->setText(magnitude);
    // The user may close the window while events run; it is gone then.
    QPointer<QuakeAlertWindow> alive(this);
    QApplication::processEvents();
    if (alive)
        ShakeAlertWindow();
}

int QuakeAlertWindow::ShakeAlertWindow()
{
    const QTime now = m.clock().now().time();
    std::mt19937 generator(unsigned(now.msecsSinceStartOfDay() / 1000));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    auto draw = [&](int range) { return int(uniform(generator) * range); };

    const int moves = draw(600);
    // A window left partly off its screen comes back fully on it; the jolt starts and ends there.
    const QPoint start = WindowSystem::keptOnScreen(this, pos());
    if (start != pos())
        move(start);
    // The moves add up in twips, so small steps are not lost to rounding; at a screen edge the window
    // stops, and the next moves go on from there.
    int left = 0;
    int top = 0;
    for (int i = 0; i < moves; ++i) {
        int dy = draw(50);
        if (draw(2) + 1 == 1)
            dy = -dy;
        int dx = draw(50);
        if (draw(2) + 1 == 1)
            dx = -dx;
        left += dx;
        top += dy;
        const QPoint wanted = start + QPoint(Twips::px(left), Twips::px(top));
        const QPoint place = WindowSystem::keptOnScreen(this, wanted);
        if (place.x() != wanted.x())
            left = (place.x() - start.x()) * 15;
        if (place.y() != wanted.y())
            top = (place.y() - start.y()) * 15;
        move(place);
        QPointer<QuakeAlertWindow> alive(this);
        QApplication::processEvents();
        if (!alive)
            return moves;
        repaint();
    }
    move(start);
    return moves;
}

void QuakeAlertWindow::Timer1Tick()
{
    Timer1.stop();
    if (m.settings().ticked(LiveSettings::EnableAlarmSound) && m.alarm)
        m.alarm->PlayAlarm();
}

void QuakeAlertWindow::Label1Click()
{
    const QString address = Zones::SelectFeedUrl(m.settings(), m.servers());
    if (!address.isEmpty())
        m.FeedUrl = address;
    // The zone's page, read as the event links are.
    const QString page = EventAddress::resolve(m.FeedRoot, m.FeedUrl);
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
