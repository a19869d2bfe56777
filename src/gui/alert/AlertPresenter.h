#pragma once

#include "gui/alert/QuakeAlertWindow.h"

#include <QObject>
#include <QPointer>

class QuakeAlert;
struct RaisedAlert;

// Turns a raised quake alert into the alert window: created at the first alert, kept while it is open, made
// again after the user closed it.
class AlertPresenter : public QObject
{
    Q_OBJECT
public:
    // window: what each alert window is made with.
    AlertPresenter(const QuakeAlertWindow::Services &window, QuakeAlert &alert, QObject *parent = nullptr);
    ~AlertPresenter() override;

    // The open alert window, or null.
    QuakeAlertWindow *window() const { return m_window; }

public slots:
    void showAlert(const QString &magnitude);
    void showEventAlert(const RaisedAlert &alert);

private:
    QuakeAlertWindow &madeWindow();

    QuakeAlertWindow::Services m_windowServices;
    QPointer<QuakeAlertWindow> m_window;
};
