#include "RecordingNotificationServer.h"

#include <QDBusConnectionInterface>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}

RecordingNotificationServer::RecordingNotificationServer(QDBusConnection bus, QStringList capabilities)
    : m_bus(std::move(bus)), m_capabilities(std::move(capabilities))
{
}

RecordingNotificationServer::~RecordingNotificationServer()
{
    leaveBus();
}

bool RecordingNotificationServer::registerOnBus()
{
    if (!m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return false;
    m_registered = m_bus.registerService(kService);
    return m_registered;
}

void RecordingNotificationServer::leaveBus()
{
    if (!m_registered)
        return;
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    m_registered = false;
}

void RecordingNotificationServer::invokeAction(uint id, const QString &actionKey)
{
    emit ActionInvoked(id, actionKey);
}

void RecordingNotificationServer::closeNotification(uint id, uint reason)
{
    emit NotificationClosed(id, reason);
}

uint RecordingNotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                         const QString &summary, const QString &body, const QStringList &actions,
                                         const QVariantMap &hints, int expire_timeout)
{
    const uint id = replaces_id != 0 ? replaces_id : ++m_lastId;
    m_calls.append({app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout, id});
    emit notified();
    return id;
}

QStringList RecordingNotificationServer::GetCapabilities()
{
    return m_capabilities;
}

QString RecordingNotificationServer::GetServerInformation(QString &vendor, QString &version, QString &spec_version)
{
    vendor = QStringLiteral("Tremorlight tests");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("recording-server");
}

void RecordingNotificationServer::CloseNotification(uint id)
{
    emit NotificationClosed(id, 3);
}
