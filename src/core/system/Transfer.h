#pragma once

#include "core/system/TransferResult.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The downloader: one whole-body HTTP GET at a time. get() starts it and returns at once; finished()
// tells how it ended, always later from the event loop, so timers and keys keep running while it waits.
class Transfer : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const TransferResult &)>;

    using QObject::QObject;
    ~Transfer() override = default;

    // Starts a download. False, with nothing emitted, while another one runs; otherwise finished() follows
    // exactly once, never from inside get().
    virtual bool get(const QString &url) = 0;
    virtual bool busy() const = 0;
    // Ends the running download; its finished() reports a failure.
    virtual void cancel() = 0;

    // get(), with its result handed to done once, from the event loop; done is not called when context is
    // gone. A busy downloader hands done a failure.
    void fetch(const QString &url, QObject *context, Done done);

    // What the last finished() carried.
    const TransferResult &lastResult() const { return m_last; }
    QString lastError() const { return m_last.error; }
    int lastStatus() const { return m_last.status; }
    QByteArray lastHeader(const QByteArray &name) const { return m_last.header(name); }

signals:
    void finished(const TransferResult &result);

protected:
    // Keeps the result as the last one and emits finished().
    void finish(const TransferResult &result);

private:
    TransferResult m_last;
};
