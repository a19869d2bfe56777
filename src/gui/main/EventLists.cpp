#include "gui/main/EventLists.h"

#include "core/feeds/EventTable.h"
#include "core/online/LinkService.h"
#include "core/stores/SortedRows.h"
#include "gui/Twips.h"
#include "gui/main/MainWindowRules.h"
#include "gui/main/ReportWidgets.h"
#include "gui/main/ZonedTimeTips.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The heights the two event lists may shrink to, in twips, so that the window fits a small screen.
constexpr int kEventViewLeast = 1200;
constexpr int kHistoryViewLeast = 900;

const char *const kHistoryCaptions[] = {"Magnitude",  "Date",     "Time",  "Latitude", "Longitude",
                                        "Depth (km)", "Distance", "State", "Source"};

} // namespace

EventLists::EventLists(EventTable &events, const std::function<QTimeZone()> &writtenIn,
                       const std::function<bool()> &utc, QWidget *parent)
    : QGroupBox(QStringLiteral(" History "), parent), m_events(events)
{
    setObjectName(QStringLiteral("historyFrame"));

    m_eventView = ReportWidgets::reportList(this, "eventView");
    m_eventSorted = new SortedRows(this);
    m_eventSorted->setObjectName(QStringLiteral("eventViewSorted"));
    m_eventTips = new ZonedTimeTips(writtenIn, utc, QTimeZone::systemTimeZone(), this);
    m_eventTips->setObjectName(QStringLiteral("eventViewTimes"));
    m_eventTips->setSourceModel(&m_events);
    m_eventSorted->setSourceModel(m_eventTips);
    m_eventView->setModel(m_eventSorted);
    connect(&m_events, &QAbstractItemModel::modelReset, this, &EventLists::applyEventColumnWidths);
    connect(&m_events, &QAbstractItemModel::headerDataChanged, this, &EventLists::applyEventColumnWidths);
    applyEventColumnWidths();

    m_historyView = ReportWidgets::reportList(this, "historyView");
    m_historySorted = new SortedRows(this);
    m_historySorted->setObjectName(QStringLiteral("historyViewSorted"));
    m_historyView->setModel(m_historySorted);
    m_historyTips = new ZonedTimeTips(writtenIn, utc, QTimeZone::systemTimeZone(), this);
    m_historyTips->setObjectName(QStringLiteral("historyViewTimes"));
    m_historySorted->setSourceModel(m_historyTips);
    // Until the history store hands over its list, an empty list with the history's captions stands in.
    m_historyStandIn = new QStandardItemModel(0, int(std::size(kHistoryCaptions)), this);
    for (int c = 0; c < int(std::size(kHistoryCaptions)); ++c)
        m_historyStandIn->setHeaderData(c, Qt::Horizontal, QLatin1String(kHistoryCaptions[c]));
    setHistoryList(nullptr);
    layOut();
}

void EventLists::layOut()
{
    auto *lists = new QVBoxLayout(this);
    lists->setContentsMargins(Twips::px(180), Twips::px(60), Twips::px(180), Twips::px(120));
    lists->setSpacing(Twips::px(90));
    // The event table keeps its height as the window grows; the history list takes the rest.
    m_eventView->setMinimumHeight(Twips::px(kEventViewLeast));
    m_historyView->setMinimumHeight(Twips::px(kHistoryViewLeast));
    lists->addWidget(m_eventView, 0);
    lists->addWidget(m_historyView, 1);
}

QTableView *EventLists::view(int list) const
{
    return list == LinkService::EventList ? m_eventView : m_historyView;
}

int EventLists::listOfRows(const QObject *rows) const
{
    if (rows == m_eventView->viewport())
        return LinkService::EventList;
    if (rows == m_historyView->viewport())
        return LinkService::HistoryList;
    return -1;
}

void EventLists::setShowGrid(bool on)
{
    m_eventView->setShowGrid(on);
    m_historyView->setShowGrid(on);
}

void EventLists::setHistoryList(QAbstractItemModel *list)
{
    QAbstractItemModel *model = list ? list : m_historyStandIn;
    if (m_history == model)
        return;
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = model;
    m_historyTips->setSourceModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &EventLists::applyHistoryColumnWidths);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &EventLists::applyHistoryColumnWidths);
    applyHistoryColumnWidths();
}

void EventLists::setEventListSource(QAbstractItemModel *model)
{
    // The rows' time tips and the sorting sit on top of whatever the list shows.
    QAbstractItemModel *old = m_eventTips->sourceModel();
    if (old && old != &m_events)
        disconnect(old, nullptr, this, nullptr);
    m_eventTips->setSourceModel(model);
    if (model != &m_events) {
        connect(model, &QAbstractItemModel::modelReset, this, &EventLists::applyEventColumnWidths);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &EventLists::applyEventColumnWidths);
    }
    applyEventColumnWidths();
}

void EventLists::applyEventColumnWidths()
{
    const QAbstractItemModel *shown = m_eventSorted->sourceModel();
    for (int c = 0; c < shown->columnCount(); ++c)
        m_eventView->setColumnWidth(c, ReportWidgets::widthOf(shown, c, EventTable::DefaultWidth));
}

void EventLists::applyHistoryColumnWidths()
{
    if (!m_history)
        return;
    for (int c = 0; c < m_history->columnCount(); ++c)
        m_historyView->setColumnWidth(c, ReportWidgets::widthOf(m_history, c, c < 6 ? 1000 : EventTable::DefaultWidth));
}

void EventLists::sortBy(int list, int section)
{
    QTableView *shown = view(list);
    SortedRows *sorted = list == LinkService::EventList ? m_eventSorted : m_historySorted;
    Qt::SortOrder &order = list == LinkService::EventList ? m_eventOrder : m_historyOrder;
    QStringList captions;
    for (int c = 0; c < sorted->columnCount(); ++c)
        captions << sorted->headerData(c, Qt::Horizontal).toString();
    const int column = MainWindowRules::sortColumnFor(captions, section);
    order = MainWindowRules::flipped(order);
    sorted->sort(column, order);
    shown->horizontalHeader()->setSortIndicatorShown(true);
    shown->horizontalHeader()->setSortIndicator(column, order);
}

int EventLists::selectedRow(int list) const
{
    const QTableView *shown = view(list);
    const SortedRows *sorted = list == LinkService::EventList ? m_eventSorted : m_historySorted;
    if (sorted->rowCount() == 0)
        return -1;
    QModelIndex index;
    const QModelIndexList rows = shown->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        index = rows.first();
    else if (shown->currentIndex().isValid())
        index = shown->currentIndex();
    else
        // Nothing chosen yet: the list's first row stands selected.
        index = sorted->index(0, 0);
    return sorted->mapToSource(index).row();
}
