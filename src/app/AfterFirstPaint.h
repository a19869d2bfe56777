#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Runs a piece of start-up work once a window has painted for the first time (it is on the screen by then), or
// after a wait when the window does not show. The work runs once; this object then goes.
class AfterFirstPaint : public QObject
{
    Q_OBJECT
public:
    AfterFirstPaint(QWidget &window, int waitMs, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    QPointer<QWidget> m_window;
    QTimer m_wait;
    std::function<void()> m_work;
};
