#pragma once

#include <QString>

class Transfer;

// The bounded wait for the transfer control and the whole-page download.
class PageFetch
{
public:
    // True when the control is idle (possibly after cancelling a hung transfer once), false when it stays busy.
    // Asks at most 22 times, processing pending events before each question; never sleeps.
    static bool WaitForTransfer(Transfer &inet);
    // The page text, or empty when the control stayed busy or the download failed.
    static QString FetchPage(Transfer &inet, const QString &address);
};
