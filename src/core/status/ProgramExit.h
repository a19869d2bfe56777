#pragma once

#include <QObject>
#include <functional>

class EventTable;
class LatestEventLine;

// How the program ends: the lists are emptied, the windows are let go (quitting()) and the process ends.
class ProgramExit : public QObject
{
    Q_OBJECT
public:
    ProgramExit(EventTable &events, LatestEventLine &latest, QObject *parent = nullptr);

    void quitProgram();
    // Replaces the way the process ends (tests).
    void setExitFunction(std::function<void()> exitFunction) { m_exit = std::move(exitFunction); }

signals:
    void quitting();

private:
    EventTable &m_events;
    LatestEventLine &m_latest;
    std::function<void()> m_exit;
};
