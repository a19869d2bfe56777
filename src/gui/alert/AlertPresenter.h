#pragma once

#include <QObject>
#include <QPointer>

class Module1;
class QuakeAlert;
class frmQalert;

// Turns a raised quake alert into the alert window: created at the first alert, kept while it is open, made
// again after the user closed it.
class AlertPresenter : public QObject
{
    Q_OBJECT
public:
    AlertPresenter(Module1 &module, QuakeAlert &alert, QObject *parent = nullptr);
    ~AlertPresenter() override;

    // The open alert window, or null.
    frmQalert *window() const { return m_window; }

public slots:
    void showAlert(const QString &magnitude);

private:
    Module1 &m;
    QPointer<frmQalert> m_window;
};
