#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The download control: one whole-body HTTP GET at a time, blocking the caller while the event loop keeps turning.
class Transfer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Transfer() override = default;

    // The body as text (empty when the server sent nothing), or nothing when the transfer failed or timed out.
    virtual std::optional<QString> OpenURL(const QString &url) = 0;
    virtual bool StillExecuting() const = 0;
    virtual void Cancel() = 0;
    // Why the last OpenURL failed, for the status bar and tests.
    virtual QString lastError() const = 0;
};
