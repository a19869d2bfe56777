#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class EventFields;
class Clock;
class StartupLoad;

// The quake alert decision: the latest event is strong enough and later than the moment from which the program
// watches. The window layer answers alertRaised() with the alert window.
class QuakeAlert : public QObject
{
    Q_OBJECT
public:
    // The program watches from the moment the start-up load makes the main window.
    QuakeAlert(const Clock &clock, StartupLoad &startup, QObject *parent = nullptr);

    // Any text that cannot be read (a date or time that is no date) ends the check silently.
    void checkQuakeAlert(const EventFields &fields);

    // The reference moment for a clock reading: one second before it, at one-second resolution.
    static QDateTime referenceTimeFor(const QDateTime &now);
    // Whether an event at eventTime is more than one second after the reference, both read as wall clocks.
    static bool afterReference(const QDateTime &reference, const QDateTime &eventTime);
    // Sets the reference time from the present time: done here when the main window loads, and by the
    // program when the short bar loads.
    void resetReferenceTime();
    // The moment from which the program watches: only later events raise the alert.
    QDateTime referenceTime() const { return m_referenceTime; }
    void setReferenceTime(const QDateTime &moment) { m_referenceTime = moment; }
    // The smallest magnitude that raises the alert, as the "Alert" box said when the refresh began.
    float threshold() const { return m_threshold; }
    void setThreshold(float magnitude) { m_threshold = magnitude; }

signals:
    // The magnitude as the page writes it.
    void alertRaised(const QString &magnitude);

private:
    const Clock &m_clock;
    float m_threshold = 0;
    QDateTime m_referenceTime;
};
