#include "core/stores/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

DataFolders::Locations DataFolders::Locations::standard()
{
    Locations p;
    p.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    p.appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/Quillmere/Tremorlight");
    p.programFile = QCoreApplication::applicationFilePath();
    p.shareFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tremorlight");
    return p;
}

bool DataFolders::ensureDataFolder()
{
    chooseDataFolder();
    // Parents too: an account often has no documents folder yet.
    return QDir().mkpath(m_dataFolder);
}

QString DataFolders::dataFolderPath() const
{
    return QDir::cleanPath(m_locations.documents + QStringLiteral("/Tremorlight"));
}

QString DataFolders::historyPath() const
{
    return m_dataFolder + QStringLiteral("/history.dat");
}

QString DataFolders::historyBackupPath() const
{
    return m_dataFolder + QStringLiteral("/history.bak");
}

QString DataFolders::logPath() const
{
    return m_dataFolder + QStringLiteral("/quakes.log");
}

QString DataFolders::hitMapPath() const
{
    return m_locations.appData + QStringLiteral("/hitmap.dat");
}

QString DataFolders::helpPath() const
{
    return QDir::cleanPath(m_locations.shareFolder + QStringLiteral("/help.html"));
}
