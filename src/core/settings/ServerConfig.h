#pragma once

#include <QHash>
#include <QString>

// The outside hosts, from Tremorlight-servers.conf ([Servers], one base address per key), each with a built-in
// default; and the feed choices of its [Feeds] group.
class ServerConfig
{
public:
    // Built-in defaults only.
    ServerConfig();
    // Reads the given file; a missing file or key takes the default.
    static ServerConfig fromFile(const QString &fileName);
    // $XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf
    static QString defaultFileName();

    // Base address "scheme://host[:port]" without a trailing slash; empty for an unknown key.
    QString base(const QString &key) const;
    // A value of the [Feeds] group, or its default.
    QString feed(const QString &key) const;
    void setBase(const QString &key, const QString &value);
    void setFeed(const QString &key, const QString &value);

    QString searchClient() const { return m_searchClient; }
    int transferTimeoutSeconds() const { return m_transferTimeout; }
    void setTransferTimeoutSeconds(int seconds) { m_transferTimeout = seconds; }

private:
    QHash<QString, QString> m_bases;
    QHash<QString, QString> m_feeds;
    QString m_searchClient;
    int m_transferTimeout = 60;
};
