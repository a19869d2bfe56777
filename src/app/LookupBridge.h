#pragma once

#include "gui/main/EventLookups.h"

class EventTable;
class LinkService;
class QAbstractItemModel;
class VendorService;

// The main window's look-ups, answered by the link service and the maker's service.
class LookupBridge : public EventLookups
{
public:
    // eventTable: the model of the event list's rows, as the window's selection counts them.
    LookupBridge(LinkService &links, VendorService &vendor, const EventTable &eventTable);

    // The history list's model, plugged in here once by whoever builds the program; until then the history
    // list's selection is not handed on.
    void setHistoryList(const QAbstractItemModel *list) { m_historyList = list; }

    void readEventPage(int eventRow, std::function<void()> done) override;
    void openMapQuery(const Selection &selection) override;
    void openEventInfo(const Selection &selection) override;
    void consultWiki() override;
    void wikiThroughGoogle() override;
    void openHomePage() override;
    void updateAvailable(std::function<void(bool available)> done) override;

private:
    // Hands the window's selection to the link service.
    void select(const Selection &selection);

    LinkService &m_links;
    VendorService &m_vendor;
    const EventTable &m_eventTable;
    const QAbstractItemModel *m_historyList = nullptr;
};
