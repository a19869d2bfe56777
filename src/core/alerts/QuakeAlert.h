#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class EventFields;
class Module1;

// The quake alert decision: the latest event is strong enough and later than the moment from which the program
// watches. The window layer answers alertRaised() with the alert window.
class QuakeAlert : public QObject
{
    Q_OBJECT
public:
    explicit QuakeAlert(Module1 &module, QObject *parent = nullptr);

    // Any text that cannot be read (a date or time that is no date) ends the check silently.
    void CheckQuakeAlert(const EventFields &fields);

    // The reference moment for a clock reading: one second before it, at one-second resolution.
    static QDateTime referenceTimeFor(const QDateTime &now);
    // Sets AlertReferenceTime from the present time: done here when the main window loads; the short bar calls
    // it when it loads.
    void resetReferenceTime();

signals:
    // The magnitude as the page writes it.
    void alertRaised(const QString &magnitude);

private:
    Module1 &m;
};
