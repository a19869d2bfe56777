/*
 * Appends the rows of the event table to a log file, skipping lines the file already holds.
 * LogRefresh() and LogOnClose() both check the user's setting, run AppendEventLog(), then update
 * the show-log link. Failures are reported through m_problem, not returned.
 */
#include "stores/EventLog.h"

#include "feeds/EventTable.h"
#include "startup/Module1.h"

#include <QFileInfo>

EventLog::EventLog(Module1 &module, QObject *parent) : QObject(parent), m(module), m_problem(module)
{
    m.eventLog = this;
}

EventLog::~EventLog()
{
    // Another log may have registered itself since; its pointer must survive this destructor.
    if (m.eventLog == this)
        m.eventLog = nullptr;
}

// The first cell is taken unconditionally. Cells "4.5", "a.htm", "Chile" give "4.5 Chile", with no
// double space for the skipped one.
QString EventLog::logLine(int row) const
{
    const EventTable &table = m.eventTable();
    QString line = table.cell(row, 0);
    const int columns = table.columnCount();
    for (int c = 1; c < columns; ++c) {
        const QString cell = table.cell(row, c);
        // Link cells (page addresses) stay out of the log.
        if (cell.contains(QLatin1String("htm")))
            continue;
        line += QLatin1Char(' ');
        line += cell;
    }
    return line;
}

void EventLog::AppendEventLog()
{
    if (!m.EnsureDataFolder())
        return cannotWrite(QStringLiteral("the folder ") + m.DataFolder + QStringLiteral(" cannot be made"));
    m_file.setPath(m.logPath());
    // Comes before the contains() checks below, which rely on the file having been read.
    if (!m_file.sync())
        return m_problem.fail(QStringLiteral("Cannot read quakes.log: ") + m_file.errorString());
    if (!m_file.create())
        return cannotWrite(m_file.errorString());
    const int rows = m.eventTable().rows();
    for (int r = 0; r < rows; ++r) {
        const QByteArray line = logLine(r).toUtf8();
        // A line written for an earlier row of this pass counts: equal rows give one line.
        if (m_file.contains(line))
            continue;
        if (!m_file.append(line, true))
            return cannotWrite(m_file.errorString());
    }
    // Reached only when every row was written or already present, so an earlier problem stays
    // until a full pass succeeds.
    m_problem.clear();
}

void EventLog::cannotWrite(const QString &why)
{
    m_problem.fail(QStringLiteral("Cannot write quakes.log: ") + why);
}

void EventLog::UpdateShowLogLink()
{
    m.DataFolder = m.dataFolderPath();
    // Follows the file's existence, not the outcome of the last append.
    m.settings().setShowLogEnabled(QFileInfo::exists(m.logPath()));
}

void EventLog::LogRefresh()
{
    if (!m.settings().ticked(LiveSettings::EnableLog))
        return;
    AppendEventLog();
    UpdateShowLogLink();
}

void EventLog::LogOnClose()
{
    // An empty table ends here without touching folder or file, whereas LogRefresh() goes on.
    if (!m.settings().ticked(LiveSettings::EnableLog) || m.eventTable().rows() < 1)
        return;
    AppendEventLog();
    UpdateShowLogLink();
}
