#pragma once

#include "core/system/LinkLauncher.h"

#include <QList>

// Records the links the program would open.
class FakeLinkLauncher : public LinkLauncher
{
public:
    bool open(const QUrl &url) override;
    QList<QUrl> opened;
};
