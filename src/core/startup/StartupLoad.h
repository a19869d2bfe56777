#pragma once

#include <QObject>
#include <QString>

class Autostart;
class Clock;
class DataFolders;
class EventLogService;
class FeedSelection;
class LiveSettings;
class SettingsBackend;
class SettingsStore;
class StatusModel;
class UserIdentity;

// The start-up load of every setting: the machine id, the start counters, the boxes of the Settings dialog,
// the zone, the start-up entry and the "Show log" link. It keeps the start-up entry following its box.
class StartupLoad : public QObject
{
    Q_OBJECT
public:
    // What the load reads and fills in. autostart may be null (no start-up entry to keep).
    struct Parts
    {
        SettingsBackend &backend;
        SettingsStore &store;
        LiveSettings &settings;
        const Clock &clock;
        DataFolders &folders;
        FeedSelection &feed;
        UserIdentity &identity;
        StatusModel &status;
        Autostart *autostart = nullptr;
    };

    explicit StartupLoad(const Parts &parts, QObject *parent = nullptr);

    // Emits settingsDialogNeeded() and mainWindowNeeded() at the points where the load first needs those
    // windows. eventLog, when there is one, sets the "Show log" link; without it the log file's presence does.
    void loadSettings(EventLogService *eventLog);
    // A new machine id, 1..999999, from a generator seeded by the seconds since midnight.
    QString newMachineId() const;

signals:
    void settingsDialogNeeded();
    void mainWindowNeeded(bool gridLines);

private:
    void applyStartWithWindows();

    Parts m_parts;
};
