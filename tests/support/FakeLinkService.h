#pragma once

#include "core/online/LinkService.h"

#include <QStringList>

// Records the addresses the windows open, and through which door.
class FakeLinkService : public LinkService
{
public:
    void openLink(const QString &target) override { opened << target; }
    void openPageLink(const QString &address) override { pageLinks << address; }
    QString eventInfoLink() const override { return infoLink; }

    QStringList opened;
    QStringList pageLinks;
    // What the selected event's More Info would open.
    QString infoLink;
};
