#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A real tremorlight-community started on 127.0.0.1 with a port the system chooses, and a small HTTP client
// that sends requests byte for byte as given.
class CommunityProcess
{
public:
    struct Reply
    {
        int status = 0; // 0: no answer
        QByteArray body;
    };

    ~CommunityProcess();
    // An empty database: the server's default. environment: more VAR=VALUE for the server.
    bool start(const QString &database, const QStringList &extraArguments, QString *error,
               const QStringList &environment = {});
    // What the server wrote to its standard output and error.
    QByteArray output();
    void stop();
    quint16 port() const { return m_port; }

    // GET of target ("/path?query"), as sent.
    Reply get(const QByteArray &target) const;
    // The control script with this query.
    Reply control(const QByteArray &query) const;
    // Any request text.
    Reply send(const QByteArray &request) const;

private:
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_output;
};
