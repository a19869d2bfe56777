#include "gui/alert/AlertPresenter.h"

#include "core/alerts/QuakeAlert.h"
#include "core/alerts/RaisedAlert.h"

AlertPresenter::AlertPresenter(const QuakeAlertWindow::Services &window, QuakeAlert &alert, QObject *parent)
    : QObject(parent), m_windowServices(window)
{
    connect(&alert, &QuakeAlert::alertRaised, this, &AlertPresenter::showAlert);
}

AlertPresenter::~AlertPresenter()
{
    delete m_window.data();
}

QuakeAlertWindow &AlertPresenter::madeWindow()
{
    if (!m_window) {
        m_window = new QuakeAlertWindow(m_windowServices);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *m_window;
}

void AlertPresenter::showAlert(const QString &magnitude)
{
    madeWindow().showAlert(magnitude);
}

void AlertPresenter::showEventAlert(const RaisedAlert &alert)
{
    madeWindow().showEventAlert(alert.row.magnitudeText, alert.secondLine(), alert.row.link);
}
