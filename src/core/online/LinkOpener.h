#pragma once

#include "core/online/LinkService.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <optional>

class DataFolders;
class EventTable;
class FeedSelection;
class LinkLauncher;
class LiveSettings;
class QAbstractItemModel;
class ServerConfig;
class StatusModel;
class Transfer;

// Opens addresses and the program's own files through the desktop, and builds the look-up addresses of the
// main window's menus. Outside text reaches an address only percent-encoded, and an address taken from a
// page is opened only when it is a plain absolute http(s) address.
class LinkOpener : public QObject, public LinkService
{
    Q_OBJECT
public:
    struct Coordinates
    {
        float latitude = 0;
        float longitude = 0;
    };

    struct Services
    {
        const LiveSettings &settings; // the zone in force
        const ServerConfig &servers;
        Transfer &inet;               // the event pages of the Alaska zone's rows
        LinkLauncher &launcher;
        const DataFolders &folders;   // the program's own files
        const FeedSelection &feed;    // the rows' host root
        EventTable &eventTable;
        StatusModel &status;          // panel 1 says why nothing was opened
    };

    explicit LinkOpener(const Services &services, QObject *parent = nullptr);

    // The main window's history list, plugged in here once by whoever builds the program; until then the
    // history list has no selected row.
    void setHistoryList(QAbstractItemModel *list) { m_historyList = list; }

    // The rule for addresses from pages: valid in strict mode, http or https, a host, no user-info.
    static bool isWebAddress(const QString &address);
    // Latitude and longitude of an event page (the values 10 characters after their labels); nothing when a
    // value has no "<" after it.
    static std::optional<Coordinates> parseEventCoordinates(const QString &page);
    // The depth text of an event page, or nothing when it has no "<" after it.
    static std::optional<QString> parseEventDepth(const QString &page);
    // The place of a Global Monitor caption (between the ":" after "Where" and "Time"); empty when the caption
    // has no such place.
    static QString globalPlace(const QString &caption);

    // The look-up addresses. The map service's "near" query also serves the compact displays.
    static QString mapAddress(const ServerConfig &servers, const QString &query);
    QString wikiAddress(const QString &place) const;
    QString wikiSearchAddress(const QString &place) const;

    // --- LinkService ---
    void openLink(const QString &target) override;
    void openPageLink(const QString &address) override;
    void openHomePage() override;
    void setSelected(int list, const QModelIndex &sourceIndex) override;
    void setClickedList(int list) override { m_clickedList = list; }
    QString eventInfoLink() const override;
    void openEventInfo() override;
    void openInMaps() override;
    void consultWiki() override;
    void wikiThroughGoogle() override;
    void fillAlaskaRow(int row, std::function<void(bool filled)> done = {}) override;

private:
    bool alaskaZone() const;
    // The list whose selected row "More Info" opens: the event table in the Alaska zone, else the list clicked
    // last.
    int infoList() const;
    // The selected row of a list (1 the event table, anything else the history list), or -1.
    int selectedRow(int list) const;
    // Column k (counting the magnitude as 1) of a row of that list.
    QString column(int list, int row, int k) const;
    void setColumn(int list, int row, int k, const QString &text);
    // The event page that column k of a row links to, read against the host root of the rows' server.
    QString eventPage(int list, int row, int k) const;
    void nothingToDo(const QString &why);
    void openMapAt(const Coordinates &at);
    void launch(const QUrl &url);

    const LiveSettings &m_settings;
    const ServerConfig &m_servers;
    Transfer &m_inet;
    LinkLauncher &m_launcher;
    const DataFolders &m_folders;
    const FeedSelection &m_feed;
    EventTable &m_eventTable;
    StatusModel &m_status;
    QAbstractItemModel *m_historyList = nullptr;
    int m_clickedList = EventList;
    QPersistentModelIndex m_eventRow;
    QPersistentModelIndex m_historyRow;
};
