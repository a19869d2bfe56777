#pragma once

#include "core/alerts/DesktopNotifier.h"

#include <QList>

// Records what the alert tells the desktop; a desktop made to have no notification service takes nothing.
class FakeNotifier : public DesktopNotifier
{
public:
    struct Call
    {
        QString summary;
        QString body;
        bool critical;
        QUrl page;
    };
    bool notify(const QString &summary, const QString &body, bool critical, const QUrl &page) override;
    Availability availability() const override { return m_availability; }
    void setAvailability(Availability a) { m_availability = a; }
    QList<Call> calls;

private:
    Availability m_availability = Availability::Available;
};
