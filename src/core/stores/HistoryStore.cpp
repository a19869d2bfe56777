#include "core/stores/HistoryStore.h"

#include "core/feeds/EventTable.h"
#include "core/settings/SettingsStore.h"
#include "core/status/ProgramExit.h"
#include "core/stores/DataFolders.h"
#include "core/stores/RecordBatch.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <cstdio>

HistoryStore::HistoryStore(DataFolders &folders, const EventTable &table, SettingsStore &store, StatusModel &status,
                           ProgramExit &exit, std::unique_ptr<FileClone> clone, QObject *parent)
    : QObject(parent), m_folders(folders), m_table(table), m_store(store), m_problem(status), m_clone(std::move(clone))
{
    connect(&exit, &ProgramExit::quitting, &m_list, &HistoryList::clear);
}

HistoryStore::~HistoryStore()
{
    backupDone();
}

QString HistoryStore::historyRecord(int row) const
{
    RecordBatch record;
    addRecord(row, record);
    return QString::fromUtf8(record.at(0));
}

void HistoryStore::addRecord(int row, RecordBatch &records) const
{
    const EventTable &table = m_table;
    QVarLengthArray<QStringView, 16> cells;
    const int columns = table.columnCount();
    for (int c = 0; c < columns; ++c)
        cells.append(table.cellView(row, c));
    records.add(cells.constData(), cells.size(), ',');
}

void HistoryStore::backupDone()
{
    if (m_backup.joinable())
        m_backup.join();
}

bool HistoryStore::appendHistory()
{
    backupDone();
    if (!m_folders.ensureDataFolder())
        return cannotWrite(QStringLiteral("the folder ") + m_folders.dataFolder() + QStringLiteral(" cannot be made"));
    m_file.setPath(m_folders.historyPath());
    if (!m_file.sync()) {
        m_problem.fail(QStringLiteral("Cannot read history.dat: ") + m_file.errorString());
        return false;
    }
    // Looked up against the file as it was at the start of the pass: two equal rows of one table are
    // both appended.
    const int rows = m_table.rows();
    RecordBatch records;
    records.reserve(rows, qsizetype(rows) * 96);
    for (int r = 0; r < rows; ++r)
        addRecord(r, records);
    const std::vector<char> found = m_file.containsEach(records.views());
    std::vector<QByteArrayView> fresh;
    for (int r = 0; r < rows; ++r) {
        if (!found[size_t(r)])
            fresh.push_back(records.at(r));
    }
    if (!m_file.exists() && !m_file.create())
        return cannotWrite(m_file.errorString());
    // One write for the pass; a write that stops short keeps the whole records before it.
    if (m_file.appendLines(fresh) != qsizetype(fresh.size()))
        return cannotWrite(m_file.errorString());
    m_problem.clear();
    return true;
}

bool HistoryStore::cannotWrite(const QString &why)
{
    m_problem.fail(QStringLiteral("Cannot write history.dat: ") + why);
    return false;
}

void HistoryStore::updateHistoryList()
{
    if (m_list.rows() > 0) {
        const EventTable &table = m_table;
        if (table.rows() == 0)
            return;
        QStringList cells;
        const int columns = qMin(table.columnCount(), HistoryList::kColumns);
        for (int c = 0; c < columns; ++c)
            cells << table.cell(0, c);
        m_list.appendCells(cells);
        return;
    }
    // The list shares the bytes of the index that the refresh's append has just brought up to date.
    m_file.setPath(m_folders.historyPath());
    if (m_file.sync()) {
        if (m_file.exists())
            m_list.loadLines(m_file.index());
        return;
    }
    m_list.loadFile(m_folders.historyPath());
}

void HistoryStore::checkHistoryAtStartup()
{
    if (m_store.readNumber(SettingsCatalogue::SkipHistoryBackup) == 1)
        return;
    m_folders.chooseDataFolder();
    const QString path = m_folders.historyPath();
    if (!QFileInfo::exists(path))
        return;
    const QString backup = m_folders.historyBackupPath();
    // Copied beside the backup first, so a failed copy never costs the old backup.
    const QString part = backup + QStringLiteral(".part");
    QFile::remove(part);
    auto copy = [path, part, backup](bool cloned) {
        if (!cloned && !QFile::copy(path, part))
            return;
        // rename() replaces the old backup in one step.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(backup).constData()) != 0)
            QFile::remove(part);
    };
    if (m_clone && m_clone->cloneFile(path, part)) {
        copy(true);
        return;
    }
    if (QFileInfo(path).size() <= kCopyAtOnceBytes) {
        copy(false);
        return;
    }
    // Only this store writes history.dat, and it waits for the copy first.
    backupDone();
    m_backup = std::thread(copy, false);
}

int HistoryStore::countFileLines(const QString &path)
{
    return LineFile::countLines(path);
}
