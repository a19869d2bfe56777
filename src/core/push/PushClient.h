#pragma once

#include "core/push/PushMessage.h"
#include "core/push/PushedEvent.h"
#include "core/push/ReconnectBackoff.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QUrl>

class Clock;
class QWebSocket;

// The push service's client: keeps one WebSocket open to the service's address, hands on every event it sends
// (created / updated) and heals the connection: a ping every 30 s, a connection silent for 60 s counts as lost,
// and a lost one is tried again after a growing, randomised wait (ReconnectBackoff). The service does not
// replay what was sent while the connection was down: reconnected() tells the owner to poll.
//
// Messages that are no event (PushMessage) are counted and dropped, with a line on standard error at most once a
// minute. Messages are read in short slices between other work, and no more than kMaxPending wait, so a flood
// cannot stall the windows. TLS errors fail the connection; they are never ignored.
class PushClient : public QObject
{
    Q_OBJECT
public:
    struct Timing
    {
        int pingMs = 30'000;
        // Silence (no message, no pong) after which the connection counts as lost.
        int deadMs = 60'000;
        int firstRetryMs = ReconnectBackoff::kFirstMs;
        int lastRetryMs = ReconnectBackoff::kLastMs;
        // Least time between two error lines.
        int reportEverySeconds = 60;
    };

    // Messages waiting to be read; past this a flood's excess is dropped.
    static constexpr int kMaxPending = 2000;
    // Time for reading waiting messages before the event loop gets its turn again.
    static constexpr int kSliceMs = 5;

    // `clock` gives the "since" times, the origin-time bounds of the messages and the error lines' pace.
    explicit PushClient(const Clock &clock, QObject *parent = nullptr);
    ~PushClient() override;

    // Before start(): shorter times for tests, a chosen random source for the waits.
    void setTiming(const Timing &timing);
    void setRandom(ReconnectBackoff::Random random);

    // wss:// anywhere; ws:// only to this machine (127.0.0.1, ::1, localhost). `why` says what is wrong.
    static bool addressAllowed(const QUrl &address, QString *why = nullptr);

    // Connects and keeps connecting until stop(). False (and nothing starts) for an address not allowed.
    bool start(const QUrl &address);
    void stop();
    bool isRunning() const { return m_running; }

    bool isLive() const { return m_live; }
    // Since when the connection is up (live) or down (not live; the start when it never came up).
    QDateTime since() const { return m_since; }

    qint64 acceptedCount() const { return m_accepted; }
    qint64 droppedCount() const { return m_dropped; }
    int pendingCount() const { return int(m_pending.size()); }
    // Why the last message was dropped, or the last connection failed.
    QString lastProblem() const { return m_lastProblem; }
    // The wait before the next attempt, while one is scheduled; -1 otherwise.
    int retryInMs() const;

signals:
    void created(const PushedEvent &event);
    void updated(const PushedEvent &event);
    void liveChanged(bool live, const QDateTime &since);
    // The connection is back after a loss: what was sent meanwhile is missing.
    void reconnected();
    // A message was dropped (counted in droppedCount()).
    void dropped(const QString &reason);
    // The connection could not be made or was lost; the next attempt comes after `retryMs`.
    void retryScheduled(int retryMs, const QString &why);

private:
    void attempt();
    void onConnected();
    void lost(QWebSocket *socket, const QString &why);
    void heard();
    void onText(const QString &message);
    void drain();
    void drop(const QString &reason);

    const Clock &m_clock;
    Timing m_timing;
    ReconnectBackoff m_backoff;
    ReconnectBackoff::Random m_random;
    QUrl m_address;
    QPointer<QWebSocket> m_socket;
    QTimer m_retry;
    QTimer m_ping;
    QTimer m_silence;
    QTimer m_drainTimer;
    QElapsedTimer m_upFor;
    QQueue<QString> m_pending;
    bool m_running = false;
    bool m_live = false;
    bool m_everLive = false;
    QDateTime m_since;
    qint64 m_accepted = 0;
    qint64 m_dropped = 0;
    qint64 m_unreported = 0;
    QDateTime m_lastReport;
    QString m_lastProblem;
    // The TLS error of the current attempt, if any: it is why the attempt failed.
    QString m_tlsProblem;
};
