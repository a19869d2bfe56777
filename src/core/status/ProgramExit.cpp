#include "core/status/ProgramExit.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"

#include <QCoreApplication>

ProgramExit::ProgramExit(EventTable &events, LatestEventLine &latest, QObject *parent)
    : QObject(parent), m_events(events), m_latest(latest), m_exit([] { QCoreApplication::exit(0); })
{
}

void ProgramExit::quitProgram()
{
    m_events.clearRows();
    m_latest.clear();
    emit quitting();
    m_exit();
}
