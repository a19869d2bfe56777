#pragma once

#include <QUrl>

// Hands an address or a local file to the desktop (the browser, the file's viewer).
class LinkLauncher
{
public:
    virtual ~LinkLauncher() = default;
    virtual bool open(const QUrl &url) = 0;
};
