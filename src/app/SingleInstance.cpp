#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
constexpr qint64 kMaxLine = 64;

} // namespace

QString SingleInstance::defaultName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the temporary folder is shared, so the user's id keeps the name apart.
    if (folder.isEmpty())
        return QDir::tempPath() + QStringLiteral("/tremorlight-%1.instance").arg(::getuid());
    return folder + QStringLiteral("/tremorlight.instance");
}

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listening() const
{
    return m_server && m_server->isListening();
}

SingleInstance::Role SingleInstance::claim(int waitMs)
{
    // Two starts at once must not both find nobody and both listen: the check and the listen go together.
    QLockFile lock(m_name + QStringLiteral(".lock"));
    // A copy that keeps the lock is still checking; one that died is found out by its process id.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(waitMs))
        qWarning("Another start of the program is still checking for a running copy: %s",
                 qPrintable(lock.fileName()));
    if (tellRunningCopy(waitMs))
        return Role::Later;
    listen();
    return Role::First;
}

bool SingleInstance::tellRunningCopy(int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // A socket file nobody listens on (left by a copy that was killed) refuses the connection.
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMs);
    return true;
}

void SingleInstance::listen()
{
    // What is left at the name belongs to a copy that no longer answers.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (!m_server->listen(m_name))
        qWarning("Cannot listen for later starts at %s: %s", qPrintable(m_name),
                 qPrintable(m_server->errorString()));
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine(kMaxLine) == kRaise)
                    emit raiseRequested();
            // Nothing we say is that long.
            if (socket->bytesAvailable() > kMaxLine)
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        read();
    }
}
