#pragma once

#include "HttpTestServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A stand-in for the maker's service on 127.0.0.1: the control script's commands and the version file.
// It remembers registrations and on-line reports, stores felt reports per zone and hands them back on geta.
class VendorTestServer : public QObject
{
    Q_OBJECT
public:
    struct Command
    {
        QString cmd;
        QHash<QString, QString> values; // decoded
        QByteArray target;              // as it arrived
    };

    explicit VendorTestServer(QObject *parent = nullptr);
    bool start() { return m_http.start(); }
    QString base() const { return m_http.base(); }

    QList<Command> commands() const { return m_commands; }
    QStringList commandNames() const;
    // The stored reports of a zone, one decoded strout per report.
    QStringList reports(const QString &zone) const { return m_reports.value(zone); }
    QStringList answers(const QString &cmd) const { return m_answers.value(cmd); }

    // What the server answers.
    QString version = QStringLiteral("328");
    QString putaReply = QStringLiteral("ok"); // anything else is a refusal
    int putaStatus = 200;                     // the HTTP status of puta's answer
    bool hangPuta = false;                    // never answer puta
    QString whosonReply;                     // when set, sent as it is instead of the counts
    QHash<QString, QString> getaReply;       // per zone, instead of the stored reports

    QSet<QString> registered;
    QSet<QString> online;

private:
    HttpTestServer::Reply answer(const QByteArray &target);

    HttpTestServer m_http;
    QList<Command> m_commands;
    QHash<QString, QStringList> m_reports;
    QHash<QString, QStringList> m_answers;
};
