#pragma once

#include <QString>
#include <functional>

class QObject;
class Transfer;

// The bounded wait for the downloader (Transfer) and the whole-page download. Both return at once and hand their
// answer on from the event loop; nothing is handed on once context is gone.
class PageFetch
{
public:
    // done(true) when the downloader is idle (possibly after cancelling a hung transfer once), done(false) when it
    // stays busy. Asks at most 22 times, each question one turn of the event loop later; never sleeps.
    static void whenIdle(Transfer &inet, QObject *context, std::function<void(bool idle)> done);
    // The page text, or empty when the downloader stayed busy or the download failed.
    static void fetchPage(Transfer &inet, const QString &address, QObject *context,
                          std::function<void(const QString &page)> done);
};
