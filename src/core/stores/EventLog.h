#pragma once

#include "core/stores/EventLogService.h"
#include "core/status/ProblemNote.h"
#include "core/stores/LineFile.h"

#include <QObject>

class DataFolders;
class EventTable;
class LiveSettings;
class RecordBatch;
class StatusModel;

// The optional event log quakes.log in the data folder.
class EventLog : public QObject, public EventLogService
{
    Q_OBJECT
public:
    // "Log" and "Show log" are in the settings; a problem with the file goes to the status panel.
    EventLog(DataFolders &folders, const EventTable &table, LiveSettings &settings, StatusModel &status,
             QObject *parent = nullptr);

    // Appends each event-table row whose log line the log does not hold yet; ends at the first failure, which
    // the user is told once, until writing works again.
    void appendEventLog() override;
    // Chooses the data folder and enables "Show log" when quakes.log exists.
    void updateShowLogLink() override;

    // The refresh cycle's step: both of the above while "Log" is ticked.
    void logRefresh();
    // The Settings dialog's Close: the same, when "Log" is ticked and the event table has rows.
    void logOnClose();

    // The log line of an event-table row: its text, then " " and each further cell that holds no "htm".
    QString logLine(int row) const;

private:
    void cannotWrite(const QString &why);
    // Adds the row's line as it is written.
    void addLine(int row, RecordBatch &lines) const;

    DataFolders &m_folders;
    const EventTable &m_table;
    LiveSettings &m_settings;
    LineFile m_file;
    ProblemNote m_problem;
};
