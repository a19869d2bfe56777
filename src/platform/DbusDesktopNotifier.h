#pragma once

#include "core/alerts/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QStringList>

class QDBusPendingCallWatcher;

// Desktop notifications through the session bus's notification service (org.freedesktop.Notifications):
// Notify with the program's name and icon, the urgency hint and the "Open event page" action; the
// service's ActionInvoked and NotificationClosed signals; its presence watched on the bus. Every call is
// asynchronous: the program never waits for the service.
class DbusDesktopNotifier : public DesktopNotifier
{
    Q_OBJECT
public:
    struct Identity
    {
        QString appName;      // "Tremorlight"
        QString iconName;     // the icon theme name of the program's icon, or a file:// address
        QString desktopEntry; // the desktop file's name without ".desktop"
    };

    DbusDesktopNotifier(const QDBusConnection &bus, Identity identity, QObject *parent = nullptr);

    // Asks the bus whether a service is there; availabilityChanged() answers. Without a bus it answers at once.
    void start();

    bool notify(const QString &summary, const QString &body, bool critical, const QUrl &eventPage) override;
    Availability availability() const override { return m_availability; }
    // The service's own name (from GetServerInformation), empty until known.
    QString serverName() const { return m_serverName; }

signals:
    // The service took a notification and gave it this id.
    void delivered(uint id);

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void probe();
    void onCapabilities(QDBusPendingCallWatcher *call, int probeNumber);
    void onServerInformation(QDBusPendingCallWatcher *call, int probeNumber);
    void onNotified(QDBusPendingCallWatcher *call, const QUrl &eventPage);
    void setAvailability(Availability availability);
    void forget(uint id);

    QDBusConnection m_bus;
    Identity m_identity;
    QDBusServiceWatcher m_watcher;
    Availability m_availability = Availability::Unknown;
    int m_probeNumber = 0;
    bool m_bodyMarkup = false;
    QString m_serverName;
    QHash<uint, QUrl> m_pageOf;  // notification id -> event page, for the ones still shown
    QHash<QString, uint> m_idOf; // event page -> notification id, to replace instead of adding
};
