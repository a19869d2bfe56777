#include "platform/NetworkTransfer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

NetworkTransfer::NetworkTransfer(int timeoutMs, QObject *parent)
    : Transfer(parent), m_manager(new QNetworkAccessManager(this)), m_timeoutMs(timeoutMs)
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkTransfer::~NetworkTransfer()
{
    Cancel();
}

void NetworkTransfer::Cancel()
{
    if (m_reply)
        m_reply->abort();
}

QString NetworkTransfer::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const int at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray name = contentType.mid(at + 8).trimmed();
        const int end = name.indexOf(';');
        if (end >= 0)
            name = name.left(end).trimmed();
        if (name.size() >= 2 && (name.startsWith('"') || name.startsWith('\'')))
            name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

std::optional<QString> NetworkTransfer::OpenURL(const QString &url)
{
    m_error.clear();
    if (m_reply) {
        m_error = QStringLiteral("the transfer control is busy");
        return std::nullopt;
    }
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_error = QStringLiteral("not an http address: ") + url;
        return std::nullopt;
    }

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > kMaxBody) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();

    body += reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QString errorText = reply->errorString();
    m_reply = nullptr;
    reply->deleteLater();

    if (tooLarge || body.size() > kMaxBody) {
        m_error = QStringLiteral("the page is larger than 16 MiB");
        return std::nullopt;
    }
    if (timedOut) {
        m_error = QStringLiteral("the server did not answer in time");
        return std::nullopt;
    }
    // Error pages (404, 500) arrive as ordinary text; only a failed transfer is an error.
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) {
        m_error = errorText;
        return std::nullopt;
    }
    if (error == QNetworkReply::OperationCanceledError) {
        m_error = errorText;
        return std::nullopt;
    }
    return decodeBody(body, contentType);
}
