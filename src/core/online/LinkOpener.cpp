#include "core/online/LinkOpener.h"

#include "core/feeds/EventAddress.h"
#include "core/feeds/EventTable.h"
#include "core/online/PageFetch.h"
#include "core/feeds/Zones.h"
#include "core/online/VendorProtocol.h"
#include "core/system/LinkLauncher.h"
#include "core/feeds/FeedSelection.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/status/StatusModel.h"
#include "core/stores/DataFolders.h"
#include "core/settings/TextNumber.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QUrl>

namespace {

// The text from `from` up to the next "<"; nothing when there is no "<".
std::optional<QString> valueAt(const QString &page, qsizetype from)
{
    if (from > page.size())
        return std::nullopt;
    const qsizetype end = page.indexOf(QLatin1Char('<'), from);
    if (end < 0)
        return std::nullopt;
    return page.mid(from, end - from);
}

// The value 10 characters after a label; a missing label reads from the start of the page as if it stood
// there, the way the pages have always been read.
std::optional<QString> labelled(const QString &page, const QString &label)
{
    const qsizetype at = page.indexOf(label);
    return valueAt(page, (at < 0 ? -1 : at) + label.size() + 10);
}

} // namespace

LinkOpener::LinkOpener(const Services &services, QObject *parent)
    : QObject(parent),
      m_settings(services.settings),
      m_servers(services.servers),
      m_inet(services.inet),
      m_launcher(services.launcher),
      m_folders(services.folders),
      m_feed(services.feed),
      m_eventTable(services.eventTable),
      m_status(services.status)
{
}

bool LinkOpener::isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()
           && url.userInfo().isEmpty();
}

std::optional<LinkOpener::Coordinates> LinkOpener::parseEventCoordinates(const QString &page)
{
    const std::optional<QString> lat = labelled(page, QStringLiteral("Latitude:"));
    const std::optional<QString> lon = labelled(page, QStringLiteral("Longitude:"));
    if (!lat || !lon)
        return std::nullopt;
    return Coordinates{float(TextNumber::value(*lat)), float(TextNumber::value(*lon))};
}

std::optional<QString> LinkOpener::parseEventDepth(const QString &page)
{
    return labelled(page, QStringLiteral("Depth:"));
}

QString LinkOpener::globalPlace(const QString &caption)
{
    const qsizetype colon = caption.indexOf(QLatin1Char(':'), 4);
    if (colon < 0)
        return QString();
    const qsizetype start = colon + 1;
    const qsizetype time = caption.indexOf(QStringLiteral("Time"), start);
    if (time < 0 || time - start - 1 < 0)
        return QString();
    return caption.mid(start, time - start - 1).trimmed();
}

QString LinkOpener::mapAddress(const ServerConfig &servers, const QString &query)
{
    return servers.base(QStringLiteral("maps")) + QStringLiteral("/maps?near=") + VendorProtocol::encode(query);
}

QString LinkOpener::wikiAddress(const QString &place) const
{
    return m_servers.base(QStringLiteral("encyclopedia")) + QStringLiteral("/wiki/Special:Search/")
           + VendorProtocol::encode(place);
}

QString LinkOpener::wikiSearchAddress(const QString &place) const
{
    const QString host = QUrl(m_servers.base(QStringLiteral("encyclopedia"))).host();
    return m_servers.base(QStringLiteral("websearch")) + QStringLiteral("/search?q=") + VendorProtocol::encode(place)
           + QStringLiteral("%2Bsite:") + VendorProtocol::encode(host);
}

void LinkOpener::launch(const QUrl &url)
{
    m_launcher.open(url);
}

void LinkOpener::openLink(const QString &target)
{
    // Local files only when they are the program's own; anything else must be a web address.
    if (QDir::isAbsolutePath(target)) {
        const QString path = QDir::cleanPath(target);
        if (path == QDir::cleanPath(m_folders.helpPath()) || path == QDir::cleanPath(m_folders.logPath()))
            launch(QUrl::fromLocalFile(path));
        return;
    }
    openPageLink(target);
}

void LinkOpener::openPageLink(const QString &address)
{
    if (isWebAddress(address))
        launch(QUrl(address, QUrl::StrictMode));
}

void LinkOpener::openHomePage()
{
    openLink(VendorProtocol::homePage(m_servers));
}

void LinkOpener::setSelected(int list, const QModelIndex &sourceIndex)
{
    (list == EventList ? m_eventRow : m_historyRow) = QPersistentModelIndex(sourceIndex);
}

bool LinkOpener::alaskaZone() const
{
    return Zones::regionRows(m_settings, m_servers);
}

int LinkOpener::selectedRow(int list) const
{
    if (list == EventList) {
        if (!m_eventRow.isValid() || m_eventRow.model() != &m_eventTable)
            return -1;
        return m_eventRow.row() < m_eventTable.rows() ? m_eventRow.row() : -1;
    }
    if (!m_historyRow.isValid() || !m_historyList || m_historyRow.model() != m_historyList)
        return -1;
    return m_historyRow.row();
}

QString LinkOpener::column(int list, int row, int k) const
{
    if (list == EventList)
        return m_eventTable.cell(row, k - 1);
    if (!m_historyList)
        return QString();
    return m_historyList->data(m_historyList->index(row, k - 1)).toString();
}

void LinkOpener::setColumn(int list, int row, int k, const QString &text)
{
    if (list == EventList)
        m_eventTable.setCell(row, k - 1, text);
    else if (m_historyList)
        m_historyList->setData(m_historyList->index(row, k - 1), text);
}

void LinkOpener::nothingToDo(const QString &why)
{
    m_status.setStatus(1, why);
}

QString LinkOpener::eventPage(int list, int row, int k) const
{
    return EventAddress::resolve(m_feed.feedRoot(), column(list, row, k));
}

int LinkOpener::infoList() const
{
    return alaskaZone() || m_clickedList == EventList ? EventList : HistoryList;
}

QString LinkOpener::eventInfoLink() const
{
    const int list = infoList();
    const int row = selectedRow(list);
    if (row < 0)
        return QString();
    return eventPage(list, row, alaskaZone() ? 4 : 8);
}

void LinkOpener::openEventInfo()
{
    const QString link = eventInfoLink();
    if (link.isEmpty()) {
        nothingToDo(selectedRow(infoList()) < 0 ? QStringLiteral("No event selected")
                                                : QStringLiteral("Event page not available"));
        return;
    }
    // Part or all of the address comes from the page.
    openPageLink(link);
}

void LinkOpener::openInMaps()
{
    const int list = m_clickedList == EventList ? EventList : HistoryList;
    const int row = selectedRow(list);
    if (row < 0) {
        nothingToDo(QStringLiteral("No event selected"));
        return;
    }
    if (!alaskaZone()) {
        openLink(mapAddress(m_servers, column(list, row, 4) + QLatin1Char(',') + column(list, row, 5)));
        return;
    }
    if (!column(list, row, 5).isEmpty()) {
        Coordinates at;
        at.latitude = float(TextNumber::value(column(list, row, 5)));
        at.longitude = float(TextNumber::value(column(list, row, 6)));
        openMapAt(at);
        return;
    }
    const QString address = eventPage(list, row, 4);
    if (!isWebAddress(address)) {
        nothingToDo(QStringLiteral("Event page not available"));
        return;
    }
    PageFetch::fetchPage(m_inet, address, this, [this, list, row](const QString &page) {
        const std::optional<Coordinates> read = page.isEmpty() ? std::nullopt : parseEventCoordinates(page);
        if (!read) {
            nothingToDo(QStringLiteral("Event page not available"));
            return;
        }
        setColumn(list, row, 5, TextNumber::single(read->latitude));
        setColumn(list, row, 6, TextNumber::single(read->longitude));
        openMapAt(*read);
    });
}

void LinkOpener::openMapAt(const Coordinates &at)
{
    openLink(mapAddress(m_servers,
                        TextNumber::single(at.latitude) + QLatin1Char(',') + TextNumber::single(at.longitude)));
}

void LinkOpener::fillAlaskaRow(int row, std::function<void(bool filled)> done)
{
    const auto tell = [done](bool filled) {
        if (done)
            done(filled);
    };
    if (row < 0 || row >= m_eventTable.rows()) {
        tell(false);
        return;
    }
    const QString address = eventPage(EventList, row, 4);
    const auto read = [this, row, tell](const QString &page) {
        const std::optional<Coordinates> at = page.isEmpty() ? std::nullopt : parseEventCoordinates(page);
        const std::optional<QString> depth = page.isEmpty() ? std::nullopt : parseEventDepth(page);
        // The table may have changed while the page was on its way.
        if (!at || !depth || row >= m_eventTable.rows()) {
            nothingToDo(QStringLiteral("Event page not available"));
            tell(false);
            return;
        }
        m_eventTable.setCell(row, 4, TextNumber::single(at->latitude));
        m_eventTable.setCell(row, 5, TextNumber::single(at->longitude));
        m_eventTable.setCell(row, 6, *depth);
        tell(true);
    };
    if (!isWebAddress(address)) {
        read(QString());
        return;
    }
    PageFetch::fetchPage(m_inet, address, this, read);
}

void LinkOpener::consultWiki()
{
    const QString place = globalPlace(m_status.globalMonitor().caption);
    if (place.isEmpty()) {
        nothingToDo(QStringLiteral("No place in the Global Monitor line"));
        return;
    }
    openLink(wikiAddress(place));
}

void LinkOpener::wikiThroughGoogle()
{
    const QString place = globalPlace(m_status.globalMonitor().caption);
    if (place.isEmpty()) {
        nothingToDo(QStringLiteral("No place in the Global Monitor line"));
        return;
    }
    openLink(wikiSearchAddress(place));
}


