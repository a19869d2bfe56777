#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

// The command line of tremorlight-community.
class ServerOptions
{
public:
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 8642;
    // "sqlite:PATH" or "postgresql://[user@][host][:port]/database[?host=SOCKET-FOLDER]".
    QString database;
    QString versionFile;
    QString certificate;
    QString key;
    int addressRate = 600;
    int machineRate = 60;
    int reportRetentionDays = 365;
    // Clients behind one address (a school): reports without a machine id are not limited per address.
    bool sharedAddress = false;

    // Reads the arguments (without the program name); false with the reason in *error.
    bool parse(const QStringList &arguments, QString *error);
    // SQLite in the service's state folder: $STATE_DIRECTORY (systemd), else $XDG_STATE_HOME, else
    // ~/.local/state, then tremorlight-community/community.sqlite.
    static QString defaultDatabase();
};
