#pragma once

#include "core/online/PageValidators.h"
#include "core/system/Transfer.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QNetworkReply>

class QNetworkAccessManager;

// The downloader over QNetworkAccessManager: http and https, one transfer at a time, a total deadline,
// a cap on the body's size, the body decoded by the charset the header or the page's <meta> declares (else UTF-8
// when valid, else the Windows code page of the old pages). Only a 2xx answer is a page; every other answer and
// every error of the reply is a failed transfer. Redirects are followed only on the same host, never from https
// to http. The answer comes through finished(), from the event loop.
// The validators of the last 200 answer of an address go with its next request; a 304 to such a request hands
// back the page kept from that answer, marked notModified. A 304 nobody asked for stays a failure. Compressed
// answers (gzip, deflate) are asked for and unpacked by the network library.
class NetworkTransfer : public Transfer
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxBody = qint64(16) * 1024 * 1024;

    explicit NetworkTransfer(int timeoutMs = 60000, QObject *parent = nullptr);
    ~NetworkTransfer() override;

    bool get(const QString &url) override;
    bool busy() const override { return !m_reply.isNull() || m_delivering; }
    void cancel() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The User-Agent of every request; empty: the network library's own.
    void setUserAgent(const QByteArray &agent) { m_userAgent = agent; }
    // "Tremorlight/<version>"
    static QByteArray userAgentFor(const QString &version);
    // Decodes a body by the rule above; contentType is the Content-Type header's value.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // Why a redirect from one address to another is not followed; empty when it is.
    static QString redirectRefusal(const QUrl &from, const QUrl &to);

private:
    void request(const QUrl &address);
    void take();
    void timeUp();
    // The reply's end (or error): follows a redirect or tells the result.
    void replyEnded(QNetworkReply *reply);
    void deliver(const TransferResult &result);

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs;
    QTimer m_deadline;
    // The page being read, where it comes from, and how the download is going.
    QByteArray m_body;
    QUrl m_current;
    int m_redirects = 0;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_failed = false;
    bool m_cancelled = false;
    QString m_refusal;
    // The running request asked whether the page changed.
    bool m_conditional = false;
    QByteArray m_userAgent;
    PageValidators m_validators;
    // A result is on its way to finished().
    bool m_delivering = false;
};
