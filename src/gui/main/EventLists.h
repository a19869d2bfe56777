#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QTimeZone>
#include <functional>

class EventTable;
class QAbstractItemModel;
class QStandardItemModel;
class QTableView;
class SortedRows;
class ZonedTimeTips;

// The History frame: the event table's list over the history store's list, each sorted by its captions and
// with the rows' moments in their tooltips. Lists are told apart as LinkService::EventList and HistoryList.
class EventLists : public QGroupBox
{
    Q_OBJECT
public:
    // writtenIn and utc: what the time tips ask each time they are shown (see ZonedTimeTips).
    EventLists(EventTable &events, const std::function<QTimeZone()> &writtenIn, const std::function<bool()> &utc,
               QWidget *parent);

    QTableView *view(int list) const;
    // The list whose rows (viewport) an event went to; -1 for anything else.
    int listOfRows(const QObject *rows) const;
    // The time tips over the event list's rows.
    ZonedTimeTips &eventTips() const { return *m_eventTips; }
    void setShowGrid(bool on);
    // What the event list shows (the event table unless given another view of it).
    void setEventListSource(QAbstractItemModel *model);
    // The history store's list; null puts back an empty list with the history's captions.
    void setHistoryList(QAbstractItemModel *list);
    // A click on a caption: sorts the list by the column the caption stands for, the other way than before.
    void sortBy(int list, int section);
    // The selected source row of the list; its first row when none is chosen, -1 when it has no rows.
    int selectedRow(int list) const;

private:
    void layOut();
    void applyEventColumnWidths();
    void applyHistoryColumnWidths();

    EventTable &m_events;
    QTableView *m_eventView, *m_historyView;
    SortedRows *m_eventSorted, *m_historySorted;
    ZonedTimeTips *m_eventTips, *m_historyTips;
    QStandardItemModel *m_historyStandIn;
    QPointer<QAbstractItemModel> m_history;
    Qt::SortOrder m_eventOrder = Qt::AscendingOrder, m_historyOrder = Qt::AscendingOrder;
};
