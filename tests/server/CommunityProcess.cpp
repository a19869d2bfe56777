#include "CommunityProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {
constexpr int kWaitMs = 20000;
}

CommunityProcess::~CommunityProcess()
{
    stop();
}

bool CommunityProcess::start(const QString &database, const QStringList &extraArguments, QString *error,
                             const QStringList &environment)
{
    m_process.setProgram(QStringLiteral(COMMUNITY_BINARY));
    QStringList arguments{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")};
    if (!database.isEmpty())
        arguments << QStringLiteral("--database") << database;
    m_process.setArguments(arguments + extraArguments);
    m_process.setEnvironment(QProcess::systemEnvironment() + environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    if (!m_process.waitForStarted(kWaitMs)) {
        *error = QStringLiteral("the server did not start: ") + m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray out;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        out += m_process.readAllStandardOutput();
        m_output = out;
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_port = quint16(m.captured(1).toUInt());
            return true;
        }
        if (m_process.state() != QProcess::Running)
            break;
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    m_process.waitForFinished(1000);
    *error = QStringLiteral("the server did not tell its port: ") + QString::fromUtf8(out + m_process.readAll());
    stop();
    return false;
}

QByteArray CommunityProcess::output()
{
    m_output += m_process.readAll();
    return m_output;
}

void CommunityProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
    m_output += m_process.readAll();
}

CommunityProcess::Reply CommunityProcess::get(const QByteArray &target) const
{
    return send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

CommunityProcess::Reply CommunityProcess::control(const QByteArray &query) const
{
    return get("/cgi-bin/tremorlight/control.pl?" + query);
}

CommunityProcess::Reply CommunityProcess::send(const QByteArray &request) const
{
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (!socket.waitForConnected(kWaitMs))
        return reply;
    socket.write(request);
    QByteArray in;
    const QDeadlineTimer deadline(kWaitMs);
    qsizetype headerEnd = -1;
    qsizetype length = -1;
    while (!deadline.hasExpired()) {
        if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
            static const QRegularExpression contentLength(QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
            const QRegularExpressionMatch m = contentLength.match(QString::fromLatin1(in.left(headerEnd + 2)));
            length = m.hasMatch() ? m.captured(1).toLongLong() : -1;
            headerEnd += 4;
        }
        if (headerEnd >= 0 && length >= 0 && in.size() - headerEnd >= length)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) && socket.bytesAvailable() == 0
            && socket.state() != QAbstractSocket::ConnectedState)
            break;
        in += socket.readAll();
    }
    in += socket.readAll();
    if (headerEnd < 0 || !in.startsWith("HTTP/1."))
        return reply;
    reply.status = in.mid(9, 3).toInt();
    reply.body = length >= 0 ? in.mid(headerEnd, length) : in.mid(headerEnd);
    return reply;
}
