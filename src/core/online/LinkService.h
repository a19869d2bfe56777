#pragma once

#include <QModelIndex>
#include <QString>
#include <functional>

// The one way the program opens an address or a file, and the look-ups built on it.
class LinkService
{
public:
    // The main window's lists, as the look-ups name them.
    enum List { EventList = 1, LatestList = 2, HistoryList = 3 };

    virtual ~LinkService() = default;
    // An address the program built itself, or a local file it names itself (help.html, quakes.log).
    virtual void openLink(const QString &target) = 0;
    // An address that came from a downloaded page: opened only when it is a plain absolute http(s) address.
    virtual void openPageLink(const QString &address) = 0;
    virtual void openHomePage() {}

    // The row selected in the event list (list 1) or the history list (list 3), as an index of the source model
    // (the event table, the history list); an invalid index when none is.
    virtual void setSelected(int /*list*/, const QModelIndex & /*sourceIndex*/) {}
    // The list the user touched last: "Open in Google Maps" and "Event Info" take its selected row.
    virtual void setClickedList(int /*list*/) {}

    // The information address of the selected event; empty when there is none.
    virtual QString eventInfoLink() const { return QString(); }
    // "More Info" of the event menu and "Event Info" of the compact displays.
    virtual void openEventInfo() {}
    // "Open in Google Maps" for the selected row of the list clicked last (after the download of the event page
    // when the row has no position yet).
    virtual void openInMaps() {}
    // The global menu: "Consult Wiki", "Wiki through Google".
    virtual void consultWiki() {}
    virtual void wikiThroughGoogle() {}

    // The Alaska zone's on-demand details of an event table row: its page is downloaded, latitude and
    // longitude go into columns 5 and 6, the depth into column 7. done(false) (and panel 1 says why) when the
    // page could not be read.
    virtual void fillAlaskaRow(int /*row*/, std::function<void(bool filled)> done = {})
    {
        if (done)
            done(false);
    }
};
