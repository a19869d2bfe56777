#include "platform/DbusDesktopNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kOpenLabel = QStringLiteral("Open event page");
// Urgency levels of the "urgency" hint.
constexpr uchar kNormal = 1;
constexpr uchar kCritical = 2;
// Let the service choose how long a notification stays.
constexpr int kServerTimeout = -1;

bool isWebPage(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QDBusMessage serviceCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
} // namespace

DbusDesktopNotifier::DbusDesktopNotifier(const QDBusConnection &bus, Identity identity, QObject *parent)
    : DesktopNotifier(parent), m_bus(bus), m_identity(std::move(identity)),
      m_watcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { probe(); });
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // The ids belonged to the service that left.
        ++m_probeNumber;
        m_pageOf.clear();
        m_idOf.clear();
        setAvailability(Availability::Unavailable);
    });
    // Naming the service makes the bus deliver only the signals its present owner sends.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DbusDesktopNotifier::start()
{
    if (!m_bus.isConnected()) {
        setAvailability(Availability::Unavailable);
        return;
    }
    probe();
}

void DbusDesktopNotifier::probe()
{
    const int probeNumber = ++m_probeNumber;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(serviceCall(QStringLiteral("GetCapabilities"))), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, probeNumber](QDBusPendingCallWatcher *done) { onCapabilities(done, probeNumber); });
}

void DbusDesktopNotifier::onCapabilities(QDBusPendingCallWatcher *call, int probeNumber)
{
    call->deleteLater();
    if (probeNumber != m_probeNumber)
        return;
    const QDBusPendingReply<QStringList> reply = *call;
    if (reply.isError()) {
        setAvailability(Availability::Unavailable);
        return;
    }
    m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    auto *next = new QDBusPendingCallWatcher(m_bus.asyncCall(serviceCall(QStringLiteral("GetServerInformation"))),
                                             this);
    connect(next, &QDBusPendingCallWatcher::finished, this,
            [this, probeNumber](QDBusPendingCallWatcher *done) { onServerInformation(done, probeNumber); });
}

void DbusDesktopNotifier::onServerInformation(QDBusPendingCallWatcher *call, int probeNumber)
{
    call->deleteLater();
    if (probeNumber != m_probeNumber)
        return;
    const QDBusPendingReply<QString, QString, QString, QString> reply = *call;
    if (reply.isError()) {
        setAvailability(Availability::Unavailable);
        return;
    }
    m_serverName = reply.argumentAt<0>();
    setAvailability(Availability::Available);
}

bool DbusDesktopNotifier::notify(const QString &summary, const QString &body, bool critical, const QUrl &eventPage)
{
    if (m_availability == Availability::Unavailable || !m_bus.isConnected())
        return false;
    const bool withPage = isWebPage(eventPage);
    const QString pageKey = withPage ? eventPage.toString(QUrl::FullyEncoded) : QString();
    const uint replaces = withPage ? m_idOf.value(pageKey, 0) : 0;
    QStringList actions;
    if (withPage) {
        // "default" is a click on the notification itself; "open" is the button for services that show no
        // default action.
        actions << QStringLiteral("default") << kOpenLabel << QStringLiteral("open") << kOpenLabel;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(critical ? kCritical : kNormal));
    if (!m_identity.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_identity.desktopEntry);
    // A service that reads markup would take "<" or "&" in the text as the start of a tag.
    const QString shownBody = m_bodyMarkup ? body.toHtmlEscaped() : body;

    QDBusMessage message = serviceCall(QStringLiteral("Notify"));
    message << m_identity.appName << replaces << m_identity.iconName << summary << shownBody << actions << hints
            << kServerTimeout;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    const QUrl page = withPage ? eventPage : QUrl();
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, page](QDBusPendingCallWatcher *done) { onNotified(done, page); });
    return true;
}

void DbusDesktopNotifier::onNotified(QDBusPendingCallWatcher *call, const QUrl &eventPage)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        const auto type = reply.error().type();
        if (type == QDBusError::ServiceUnknown || type == QDBusError::Disconnected ||
            type == QDBusError::UnknownObject || type == QDBusError::UnknownInterface ||
            type == QDBusError::UnknownMethod)
            setAvailability(Availability::Unavailable);
        return;
    }
    const uint id = reply.value();
    if (id != 0 && !eventPage.isEmpty()) {
        const QString pageKey = eventPage.toString(QUrl::FullyEncoded);
        const uint earlier = m_idOf.value(pageKey, 0);
        if (earlier != 0 && earlier != id)
            m_pageOf.remove(earlier);
        m_pageOf.insert(id, eventPage);
        m_idOf.insert(pageKey, id);
    }
    emit delivered(id);
}

void DbusDesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // The signal goes to every client of the service: only ids this program was given count.
    const auto found = m_pageOf.constFind(id);
    if (found == m_pageOf.constEnd())
        return;
    if (actionKey == QLatin1String("default") || actionKey == QLatin1String("open"))
        emit openEventPageRequested(found.value());
}

void DbusDesktopNotifier::onNotificationClosed(uint id, uint /*reason*/)
{
    forget(id);
}

void DbusDesktopNotifier::forget(uint id)
{
    const auto found = m_pageOf.find(id);
    if (found == m_pageOf.end())
        return;
    m_idOf.remove(found.value().toString(QUrl::FullyEncoded));
    m_pageOf.erase(found);
}

void DbusDesktopNotifier::setAvailability(Availability availability)
{
    if (availability == m_availability)
        return;
    // Unknown -> Unavailable is news too: the caller then says once that the window alone alerts.
    m_availability = availability;
    emit availabilityChanged(availability == Availability::Available);
}
