#pragma once

#include <QString>

class Transfer;

// The bounded wait for the downloader (Transfer) to be idle, and the whole-page download.
class PageFetch
{
public:
    // True when the downloader is idle (possibly after cancelling a hung transfer once), false when it stays busy.
    // Asks at most 22 times, processing pending events before each question; never sleeps.
    static bool WaitForTransfer(Transfer &inet);
    // The page text, or empty when the downloader stayed busy or the download failed.
    static QString FetchPage(Transfer &inet, const QString &address);
};
