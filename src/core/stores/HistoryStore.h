#pragma once

#include "core/stores/HistoryList.h"
#include "core/stores/HistoryService.h"
#include "core/status/ProblemNote.h"
#include "core/system/FileClone.h"
#include "core/stores/LineFile.h"

#include <QObject>
#include <memory>
#include <thread>

class DataFolders;
class EventTable;
class ProgramExit;
class RecordBatch;
class SettingsStore;
class StatusModel;

// The event history: history.dat in the data folder, its start-up backup, and the history list.
class HistoryStore : public QObject, public HistoryService
{
    Q_OBJECT
public:
    // With a clone, the start-up backup shares the file's storage where the file system allows it.
    // The list empties when the program quits; a problem with the file goes to the status panel.
    HistoryStore(DataFolders &folders, const EventTable &table, SettingsStore &store, StatusModel &status,
                 ProgramExit &exit, std::unique_ptr<FileClone> clone = nullptr, QObject *parent = nullptr);
    ~HistoryStore() override;

    // Appends every event-table row that the file does not hold yet. False when the folder or the file
    // could not be made, read or written; the user is told so once, until writing works again.
    bool appendHistory() override;
    // The first call of a run loads the whole file into the list; every later call adds a copy of the
    // event table's first row.
    void updateHistoryList() override;
    // Copies history.dat to history.bak unless 320fix reads as 1. Run once, first of all. A long file that
    // cannot be cloned is copied in the background; the first write to history.dat waits for that copy.
    void checkHistoryAtStartup();
    // Files up to this size are copied at once.
    static constexpr qint64 kCopyAtOnceBytes = 1 << 20;
    // Lines of a text file (0 when empty, -1 when it cannot be read).
    static int countFileLines(const QString &path);

    // The record of an event-table row: its cells joined by ",".
    QString historyRecord(int row) const;
    HistoryList &list() { return m_list; }

private:
    bool cannotWrite(const QString &why);
    // Waits for the start-up backup's copy, if one is under way.
    void backupDone();
    // Adds the row's record as it is written.
    void addRecord(int row, RecordBatch &records) const;

    DataFolders &m_folders;
    const EventTable &m_table;
    SettingsStore &m_store;
    HistoryList m_list;
    LineFile m_file;
    ProblemNote m_problem;
    std::unique_ptr<FileClone> m_clone;
    std::thread m_backup;
};
