#pragma once

#include <QObject>
#include <QPointer>

class Module1;
class QuakeAlert;
class QuakeAlertWindow;
struct RaisedAlert;

// Turns a raised quake alert into the alert window: created at the first alert, kept while it is open, made
// again after the user closed it.
class AlertPresenter : public QObject
{
    Q_OBJECT
public:
    AlertPresenter(Module1 &module, QuakeAlert &alert, QObject *parent = nullptr);
    ~AlertPresenter() override;

    // The open alert window, or null.
    QuakeAlertWindow *window() const { return m_window; }

public slots:
    void showAlert(const QString &magnitude);
    void showEventAlert(const RaisedAlert &alert);

private:
    QuakeAlertWindow &madeWindow();

    Module1 &m;
    QPointer<QuakeAlertWindow> m_window;
};
