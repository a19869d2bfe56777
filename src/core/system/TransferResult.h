#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <optional>

// How one download ended: the page, or why there is none, with the answer's status and headers.
struct TransferResult
{
    // The body of a 2xx answer as text (empty when the server sent nothing); nothing when the transfer failed,
    // timed out or the server answered with anything but the page (an error status, a redirect not followed).
    std::optional<QString> body;
    // Why the transfer failed; empty when it did not.
    QString error;
    // The HTTP status of the answer, also of one that failed the transfer (a 503); 0 when no answer came.
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The server answered a request that asked whether the page changed with "not modified" (304): body is the
    // page kept from the last whole answer, and nothing is new.
    bool notModified = false;

    bool ok() const { return body.has_value(); }
    // The value of a header (name in any case), empty when the answer had none.
    QByteArray header(const QByteArray &name) const;
    static TransferResult failure(const QString &why);
};

Q_DECLARE_METATYPE(TransferResult)
