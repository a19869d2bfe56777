#pragma once

#include <QString>

// Where the program keeps its files: the data folder in the user's documents (history, log), the per-user
// application data (hit map) and the read-only data installed with the program (help).
class DataFolders
{
public:
    struct Locations
    {
        QString documents;     // the user's documents folder
        QString appData;       // per-user writable application data (hitmap.dat)
        QString programFile;   // the running program, for the start-up entry
        QString shareFolder;   // read-only data installed with the program (help.html)
        // The folders of the running user and program.
        static Locations standard();
    };

    explicit DataFolders(const Locations &locations) : m_locations(locations) {}

    const Locations &locations() const { return m_locations; }
    // The data folder in use; empty until a store has chosen it.
    QString dataFolder() const { return m_dataFolder; }
    // Chooses the data folder (documents folder + "/Tremorlight") without making it.
    void chooseDataFolder() { m_dataFolder = dataFolderPath(); }
    // Chooses the data folder and creates it (with its parents) when missing. False when it could not be made.
    bool ensureDataFolder();
    QString dataFolderPath() const;
    QString historyPath() const;
    QString historyBackupPath() const;
    QString logPath() const;
    QString hitMapPath() const;
    QString helpPath() const;

private:
    Locations m_locations;
    QString m_dataFolder;
};
