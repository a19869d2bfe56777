#pragma once

#include "core/online/LinkService.h"

#include <QStringList>

class FakeLinkService : public LinkService
{
public:
    void OpenLink(const QString &target) override { opened << target; }
    void OpenPageLink(const QString &address) override { opened << QStringLiteral("page ") + address; }
    QStringList opened;
};
