#include "app/LookupBridge.h"

#include "core/feeds/EventTable.h"
#include "core/online/LinkService.h"
#include "core/online/VendorService.h"

#include <QAbstractItemModel>

LookupBridge::LookupBridge(LinkService &links, VendorService &vendor, const EventTable &eventTable)
    : m_links(links), m_vendor(vendor), m_eventTable(eventTable)
{
}

void LookupBridge::select(const Selection &selection)
{
    m_links.setClickedList(selection.clickedList);
    m_links.setSelected(LinkService::EventList,
                        selection.eventRow >= 0 ? m_eventTable.index(selection.eventRow, 0) : QModelIndex());
    if (m_historyList)
        m_links.setSelected(LinkService::HistoryList, selection.historyRow >= 0
                                                          ? m_historyList->index(selection.historyRow, 0)
                                                          : QModelIndex());
}

void LookupBridge::readEventPage(int eventRow, std::function<void()> done)
{
    m_links.fillAlaskaRow(eventRow, [done = std::move(done)](bool) { done(); });
}

void LookupBridge::openMapQuery(const Selection &selection)
{
    select(selection);
    m_links.openInMaps();
}

void LookupBridge::openEventInfo(const Selection &selection)
{
    select(selection);
    m_links.openEventInfo();
}

void LookupBridge::consultWiki()
{
    m_links.consultWiki();
}

void LookupBridge::wikiThroughGoogle()
{
    m_links.wikiThroughGoogle();
}

void LookupBridge::openHomePage()
{
    m_links.openHomePage();
}

void LookupBridge::updateAvailable(std::function<void(bool available)> done)
{
    m_vendor.checkForUpdate(
        [done = std::move(done)](VendorService::Update update) { done(update == VendorService::Update::Available); });
}
