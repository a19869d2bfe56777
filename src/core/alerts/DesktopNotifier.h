#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Tells the desktop about an event through its notification service. Where the desktop has none, the
// caller alerts with the window alone and says so once (availabilityChanged(false)).
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    enum class Availability { Unknown, Available, Unavailable };

    using QObject::QObject;
    ~DesktopNotifier() override = default;

    // Shows a notification. A second one for the same event page replaces the first (a revised magnitude).
    // An empty or non-web page gives a notification without the "Open event page" action. False when the
    // desktop is known to have no notification service: nothing was sent.
    virtual bool notify(const QString &summary, const QString &body, bool critical, const QUrl &eventPage) = 0;
    virtual Availability availability() const = 0;

signals:
    // The user chose "Open event page" (or clicked the notification) of the notification for this page.
    void openEventPageRequested(const QUrl &eventPage);
    // The service appeared or went away; emitted on changes only.
    void availabilityChanged(bool available);
};
