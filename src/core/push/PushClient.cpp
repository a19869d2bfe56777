#include "core/push/PushClient.h"

#include "core/system/Clock.h"

#include <QHostAddress>
#include <QSslError>
#include <QWebSocket>
#include <QtDebug>

namespace {

// Messages up to twice the longest accepted are read and counted; a longer one ends the connection.
constexpr quint64 kLongestRead = 2 * quint64(PushMessage::kMaxBytes);

bool onThisMachine(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

PushClient::PushClient(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_retry.setSingleShot(true);
    m_silence.setSingleShot(true);
    m_drainTimer.setSingleShot(true);
    m_drainTimer.setInterval(0);
    connect(&m_retry, &QTimer::timeout, this, &PushClient::attempt);
    connect(&m_ping, &QTimer::timeout, this, [this] {
        if (m_socket)
            m_socket->ping();
    });
    connect(&m_silence, &QTimer::timeout, this, [this] {
        lost(m_socket, QStringLiteral("no answer for %1 s").arg(m_timing.deadMs / 1000.0));
    });
    connect(&m_drainTimer, &QTimer::timeout, this, &PushClient::drain);
}

PushClient::~PushClient()
{
    stop();
}

void PushClient::setTiming(const Timing &timing)
{
    m_timing = timing;
}

void PushClient::setRandom(ReconnectBackoff::Random random)
{
    m_random = std::move(random);
}

bool PushClient::addressAllowed(const QUrl &address, QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (!address.isValid() || address.host().isEmpty())
        return fail(QStringLiteral("not an address"));
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("wss"))
        return true;
    if (scheme == QLatin1String("ws")) {
        if (onThisMachine(address.host()))
            return true;
        return fail(QStringLiteral("ws:// is unencrypted: only for this machine, use wss://"));
    }
    return fail(QStringLiteral("not a ws:// or wss:// address"));
}

bool PushClient::start(const QUrl &address)
{
    QString why;
    if (!addressAllowed(address, &why)) {
        m_lastProblem = why;
        return false;
    }
    stop();
    m_address = address;
    m_backoff = ReconnectBackoff(m_timing.firstRetryMs, m_timing.lastRetryMs, m_random);
    m_running = true;
    m_since = m_clock.now();
    m_ping.setInterval(m_timing.pingMs);
    m_silence.setInterval(m_timing.deadMs);
    attempt();
    return true;
}

void PushClient::stop()
{
    m_running = false;
    m_retry.stop();
    m_ping.stop();
    m_silence.stop();
    if (m_socket) {
        QWebSocket *socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (m_live) {
        m_live = false;
        m_since = m_clock.now();
        emit liveChanged(false, m_since);
    }
}

int PushClient::retryInMs() const
{
    return m_retry.isActive() ? m_retry.remainingTime() : -1;
}

void PushClient::attempt()
{
    if (!m_running)
        return;
    m_tlsProblem.clear();
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    socket->setMaxAllowedIncomingFrameSize(kLongestRead);
    socket->setMaxAllowedIncomingMessageSize(kLongestRead);
    connect(socket, &QWebSocket::connected, this, &PushClient::onConnected);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        lost(socket, socket->closeReason().isEmpty() ? QStringLiteral("connection closed") : socket->closeReason());
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) { lost(socket, socket->errorString()); });
    // Not ignored: the socket ends the connection after this.
    connect(socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        m_tlsProblem = QStringLiteral("TLS: ") + (errors.isEmpty() ? QString() : errors.first().errorString());
    });
    connect(socket, &QWebSocket::textMessageReceived, this, &PushClient::onText);
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this] {
        heard();
        drop(QStringLiteral("binary message"));
    });
    connect(socket, &QWebSocket::pong, this, &PushClient::heard);
    // A handshake that never finishes counts as silence too.
    m_silence.start();
    socket->open(m_address);
}

void PushClient::onConnected()
{
    m_live = true;
    m_since = m_clock.now();
    m_upFor.start();
    m_ping.start();
    heard();
    emit liveChanged(true, m_since);
    if (m_everLive)
        emit reconnected();
    m_everLive = true;
}

void PushClient::lost(QWebSocket *socket, const QString &why)
{
    // Each socket is lost once, whichever of its signals comes first.
    if (!socket || socket != m_socket)
        return;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_ping.stop();
    m_silence.stop();
    m_lastProblem = m_tlsProblem.isEmpty() ? why : m_tlsProblem;
    if (m_live) {
        // A connection that held as long as a silence may last was a good one: start the waits again.
        if (m_upFor.isValid() && m_upFor.elapsed() >= m_timing.deadMs)
            m_backoff.reset();
        m_live = false;
        m_since = m_clock.now();
        emit liveChanged(false, m_since);
    }
    if (!m_running)
        return;
    const int wait = m_backoff.next();
    m_retry.start(wait);
    emit retryScheduled(wait, m_lastProblem);
}

void PushClient::heard()
{
    if (m_socket)
        m_silence.start();
}

void PushClient::onText(const QString &message)
{
    heard();
    if (m_pending.size() >= kMaxPending) {
        drop(QStringLiteral("flood: more than %1 messages waiting").arg(kMaxPending));
        return;
    }
    m_pending.enqueue(message);
    if (!m_drainTimer.isActive())
        m_drainTimer.start();
}

void PushClient::drain()
{
    QElapsedTimer slice;
    slice.start();
    const QDateTime now = m_clock.now();
    while (!m_pending.isEmpty() && slice.elapsed() < kSliceMs) {
        const QString message = m_pending.dequeue();
        const PushMessage::Result r = PushMessage::parse(message, now);
        if (!r.event) {
            drop(r.reason);
            continue;
        }
        ++m_accepted;
        if (r.event->action == PushedEvent::Action::Create)
            emit created(*r.event);
        else
            emit updated(*r.event);
    }
    if (!m_pending.isEmpty())
        m_drainTimer.start();
}

void PushClient::drop(const QString &reason)
{
    ++m_dropped;
    ++m_unreported;
    m_lastProblem = reason;
    emit dropped(reason);
    const QDateTime now = m_clock.now();
    if (m_lastReport.isValid() && m_lastReport.secsTo(now) < m_timing.reportEverySeconds)
        return;
    qWarning().noquote() << QStringLiteral("Real-time events: %1 message(s) dropped, the last: %2")
                                .arg(m_unreported)
                                .arg(reason);
    m_unreported = 0;
    m_lastReport = now;
}
