#include "gui/alert/AlertPresenter.h"

#include "core/alerts/QuakeAlert.h"
#include "gui/alert/QuakeAlertWindow.h"

AlertPresenter::AlertPresenter(Module1 &module, QuakeAlert &alert, QObject *parent) : QObject(parent), m(module)
{
    connect(&alert, &QuakeAlert::alertRaised, this, &AlertPresenter::showAlert);
}

AlertPresenter::~AlertPresenter()
{
    delete m_window.data();
}

void AlertPresenter::showAlert(const QString &magnitude)
{
    if (!m_window) {
        m_window = new QuakeAlertWindow(m);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->showAlert(magnitude);
}
