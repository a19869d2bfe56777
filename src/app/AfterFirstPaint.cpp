#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget &window, int waitMs, std::function<void()> work)
    : QObject(&window), m_window(&window), m_work(std::move(work))
{
    window.installEventFilter(this);
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &AfterFirstPaint::run);
    m_wait.start(waitMs);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // After the paint, from the event loop: the window's first frame goes out first.
    if (watched == m_window && event->type() == QEvent::Paint && m_work)
        QTimer::singleShot(0, this, &AfterFirstPaint::run);
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::run()
{
    if (!m_work)
        return;
    const std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    m_wait.stop();
    if (m_window)
        m_window->removeEventFilter(this);
    deleteLater();
    work();
}
