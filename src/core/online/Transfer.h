#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

// The downloader: one whole-body HTTP GET at a time, blocking the caller while the event loop keeps turning.
class Transfer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Transfer() override = default;

    // The body of a 2xx answer as text (empty when the server sent nothing), or nothing when the transfer failed,
    // timed out or the server answered with anything but the page (an error status, a redirect not followed).
    virtual std::optional<QString> OpenURL(const QString &url) = 0;
    virtual bool StillExecuting() const = 0;
    virtual void Cancel() = 0;
    // Why the last OpenURL failed, for the status bar and tests.
    virtual QString lastError() const = 0;
    // The HTTP status of the last answer, also of one that failed the transfer (a 503), 0 when no answer came.
    virtual int lastStatus() const { return 0; }
    // The value of a header of the last answer (name in any case), empty when it had none.
    virtual QByteArray lastHeader(const QByteArray &name) const { return (void)name, QByteArray(); }
};
