#include "core/stores/EventLog.h"

#include "core/feeds/EventTable.h"
#include "core/settings/LiveSettings.h"
#include "core/stores/DataFolders.h"
#include "core/stores/RecordBatch.h"

#include <QFileInfo>
#include <QVarLengthArray>

namespace {

// Whether "htm" stands anywhere in the cell (a search of the library costs more than the short cells take).
bool holdsHtm(QStringView cell)
{
    const char16_t *c = cell.utf16();
    for (qsizetype k = 0; k + 2 < cell.size(); ++k) {
        if (c[k] == u'h' && c[k + 1] == u't' && c[k + 2] == u'm')
            return true;
    }
    return false;
}

} // namespace

EventLog::EventLog(DataFolders &folders, const EventTable &table, LiveSettings &settings, StatusModel &status,
                   QObject *parent)
    : QObject(parent), m_folders(folders), m_table(table), m_settings(settings), m_problem(status)
{
}

QString EventLog::logLine(int row) const
{
    RecordBatch line;
    addLine(row, line);
    return QString::fromUtf8(line.at(0));
}

void EventLog::addLine(int row, RecordBatch &lines) const
{
    const EventTable &table = m_table;
    QVarLengthArray<QStringView, 16> cells;
    cells.append(table.cellView(row, 0));
    const int columns = table.columnCount();
    for (int c = 1; c < columns; ++c) {
        const QStringView cell = table.cellView(row, c);
        // Link cells (page addresses) stay out of the log.
        if (!holdsHtm(cell))
            cells.append(cell);
    }
    lines.add(cells.constData(), cells.size(), ' ');
}

void EventLog::appendEventLog()
{
    if (!m_folders.ensureDataFolder())
        return cannotWrite(QStringLiteral("the folder ") + m_folders.dataFolder() + QStringLiteral(" cannot be made"));
    m_file.setPath(m_folders.logPath());
    if (!m_file.sync())
        return m_problem.fail(QStringLiteral("Cannot read quakes.log: ") + m_file.errorString());
    if (!m_file.create())
        return cannotWrite(m_file.errorString());
    const int rows = m_table.rows();
    RecordBatch lines;
    lines.reserve(rows, qsizetype(rows) * 64);
    for (int r = 0; r < rows; ++r)
        addLine(r, lines);
    const std::vector<char> found = m_file.containsEach(lines.views());
    std::vector<QByteArrayView> missing;
    for (int r = 0; r < rows; ++r) {
        if (!found[size_t(r)])
            missing.push_back(lines.at(r));
    }
    // A line of an earlier row of this pass counts: equal rows give one line.
    const std::vector<QByteArrayView> fresh = m_file.rememberNew(missing);
    // One write for the pass; a write that stops short keeps the whole lines before it.
    if (m_file.appendLines(fresh, false) != qsizetype(fresh.size()))
        return cannotWrite(m_file.errorString());
    m_problem.clear();
}

void EventLog::cannotWrite(const QString &why)
{
    m_problem.fail(QStringLiteral("Cannot write quakes.log: ") + why);
}

void EventLog::updateShowLogLink()
{
    m_folders.chooseDataFolder();
    m_settings.setShowLogEnabled(QFileInfo::exists(m_folders.logPath()));
}

void EventLog::logRefresh()
{
    if (!m_settings.ticked(LiveSettings::EnableLog))
        return;
    appendEventLog();
    updateShowLogLink();
}

void EventLog::logOnClose()
{
    if (!m_settings.ticked(LiveSettings::EnableLog) || m_table.rows() < 1)
        return;
    appendEventLog();
    updateShowLogLink();
}
