#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification service for tests: takes org.freedesktop.Notifications on the connection it is given, records
// every Notify call, answers the other methods, and sends its signals when the test asks.
class RecordingNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint givenId = 0;
    };

    explicit RecordingNotificationServer(QDBusConnection bus, QStringList capabilities = {});
    ~RecordingNotificationServer() override;
    // Registers the object and takes the service name; false when the name is taken.
    bool registerOnBus();
    void leaveBus();

    QList<Call> calls() const { return m_calls; }
    void invokeAction(uint id, const QString &actionKey);
    void closeNotification(uint id, uint reason);

public slots:
    uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expire_timeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &spec_version);
    void CloseNotification(uint id);

signals:
    void ActionInvoked(uint id, const QString &action_key);
    void NotificationClosed(uint id, uint reason);
    void notified(); // to the test: a Notify call was recorded

private:
    QDBusConnection m_bus;
    QStringList m_capabilities;
    QList<Call> m_calls;
    uint m_lastId = 0;
    bool m_registered = false;
};
