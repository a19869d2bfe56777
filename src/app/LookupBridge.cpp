#include "app/LookupBridge.h"

#include "core/feeds/EventTable.h"
#include "core/online/LinkService.h"
#include "core/online/VendorService.h"
#include "core/settings/Module1.h"

#include <QAbstractItemModel>

bool LookupBridge::select(const Selection &selection)
{
    if (!m.links)
        return false;
    m.links->setClickedList(selection.clickedList);
    m.links->setSelected(LinkService::EventList, selection.eventRow >= 0
                                                 ? m.eventTable().index(selection.eventRow, 0)
                                                 : QModelIndex());
    if (m.historyList)
        m.links->setSelected(LinkService::HistoryList, selection.historyRow >= 0
                                                       ? m.historyList->index(selection.historyRow, 0)
                                                       : QModelIndex());
    return true;
}

void LookupBridge::ReadEventPage(int eventRow, std::function<void()> done)
{
    if (!m.links) {
        done();
        return;
    }
    m.links->FillAlaskaRow(eventRow, [done = std::move(done)](bool) { done(); });
}

void LookupBridge::OpenMapQuery(const Selection &selection)
{
    if (select(selection))
        m.links->OpenInMaps();
}

void LookupBridge::OpenEventInfo(const Selection &selection)
{
    if (select(selection))
        m.links->OpenEventInfo();
}

void LookupBridge::ConsultWiki()
{
    if (m.links)
        m.links->ConsultWiki();
}

void LookupBridge::WikiThroughGoogle()
{
    if (m.links)
        m.links->WikiThroughGoogle();
}

void LookupBridge::OpenHomePage()
{
    if (m.links)
        m.links->OpenHomePage();
}

void LookupBridge::UpdateAvailable(std::function<void(bool available)> done)
{
    if (!m.vendor) {
        done(false);
        return;
    }
    m.vendor->CheckForUpdate(
        [done = std::move(done)](VendorService::Update update) { done(update == VendorService::Update::Available); });
}
