#pragma once

#include <QTimer>
#include <QWidget>

class Module1;
class QLabel;

// The quake alert window: the magnitude on the highlight colour, always on top; it jolts about when it appears,
// and a click on the magnitude opens the zone's page.
class QuakeAlertWindow : public QWidget
{
    Q_OBJECT
public:
    explicit QuakeAlertWindow(Module1 &module, QWidget *parent = nullptr);

    // Shows the alert for a magnitude as the page writes it, lets it paint and shakes it.
    void showAlert(const QString &magnitude);
    // 0 to 599 moves of up to 49 twips each way, adding up, always fully on the window's screen; the window
    // ends where it began (put back fully on its screen first). Returns the number of moves.
    int ShakeAlertWindow();

    QLabel *Label1;
    QLabel *Label2;
    QTimer Timer1;

public slots:
    void Timer1Tick();
    void Label1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Module1 &m;
};
