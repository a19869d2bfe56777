#pragma once

#include <QList>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <random>

class AlarmService;
class Clock;
class EventTable;
class FeedSelection;
class LinkService;
class LiveSettings;
class QLabel;
class ServerConfig;

// The quake alert window: the magnitude on the highlight colour, always on top; it jolts about when it appears,
// and a click on the magnitude opens the zone's page.
class QuakeAlertWindow : public QWidget
{
    Q_OBJECT
public:
    // What the window reads (the zone's page, the alarm switch, the time that seeds the jolt) and opens through.
    struct Services
    {
        LiveSettings &settings;
        const ServerConfig &servers;
        const Clock &clock;
        FeedSelection &feed;
        EventTable &eventTable;
        LinkService &links;
        AlarmService &alarm;
    };

    explicit QuakeAlertWindow(const Services &services, QWidget *parent = nullptr);

    // Shows the alert for a magnitude as the page writes it and starts shaking it; it paints before the first move.
    void showAlert(const QString &magnitude);
    // The same for one event: the second line tells about it (cut to the window, whole in the tooltip) and a
    // click on the magnitude opens its page (nothing when it has none).
    void showEventAlert(const QString &magnitude, const QString &secondLine, const QString &eventPage);
    // Starts 0 to 599 moves of up to 49 twips each way, one per turn of the event loop, adding up, always fully
    // on the window's screen; the window ends where it began (put back fully on its screen first). A shake
    // started while one runs goes first, from where the window stands; the earlier one then goes on.
    // Returns the number of moves.
    int shake();
    bool isShaking() const { return !m_shakes.isEmpty(); }

    // The magnitude, and the second line under it (no alert writes it).
    QLabel *magnitudeLabel() const { return m_magnitudeLabel; }
    QLabel *secondLine() const { return m_secondLine; }
    // Started by every alert; the alarm plays on its single tick.
    QTimer &alarmDelay() { return m_alarmDelay; }

signals:
    // Every started shake has ended, and the window stands where the first one began.
    void shakeFinished();

public slots:
    void alarmDelayTick();
    // A click on the magnitude.
    void openZonePage();
    void openAlertPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shake
    {
        std::mt19937 generator;
        int movesLeft;
        QPoint start;
        // Where the moves have got to, in twips from the start.
        int left;
        int top;
    };
    void shakeStep();

    Services m_services;
    QLabel *m_magnitudeLabel;
    QLabel *m_secondLine;
    QTimer m_alarmDelay;
    QList<Shake> m_shakes;
    QTimer m_shakeTimer;
    // The event page of the alert shown; none for an alert without an event (the zone's page then).
    std::optional<QString> m_eventPage;
};
