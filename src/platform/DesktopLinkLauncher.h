#pragma once

#include "core/system/LinkLauncher.h"

// Hands addresses and files to the desktop's default handler (xdg-open behind QDesktopServices, no shell).
class DesktopLinkLauncher : public LinkLauncher
{
public:
    bool open(const QUrl &url) override;
};
