#pragma once

#include <functional>

// What the Last Events window asks of the online services: the event-page read of the Alaska rows, the web
// look-ups of its menus and the update check. A missing implementation leaves those commands without effect.
class EventLookups
{
public:
    // Which list was touched last and the selected source row of each list (-1: none).
    struct Selection
    {
        int clickedList = 0;
        int eventRow = -1;
        int historyRow = -1;
    };

    virtual ~EventLookups() = default;

    // Downloads the page named in column 4 of an Alaska row of the event table and writes latitude,
    // longitude and depth into its columns 5, 6 and 7; done runs when that is over, read or not.
    virtual void readEventPage(int eventRow, std::function<void()> done) = 0;
    // "Open in Google Maps" and "More Info" of the event menu.
    virtual void openMapQuery(const Selection &selection) = 0;
    virtual void openEventInfo(const Selection &selection) = 0;
    // The encyclopedia look-ups of the global line.
    virtual void consultWiki() = 0;
    virtual void wikiThroughGoogle() = 0;
    virtual void openHomePage() = 0;
    // done(true) when the version file names a newer version than ours; false also when the check could not
    // be made.
    virtual void updateAvailable(std::function<void(bool available)> done) = 0;
};
