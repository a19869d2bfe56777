#pragma once

#include "core/stores/SortKeys.h"

#include <QAbstractProxyModel>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <vector>

// A list's rows in the order of one column: a header click cuts the column's keys once and sorts an index of
// the rows (on a worker when the list is long, the keys cut in short steps between events), then shows the
// new order as one layout change. Rows added while the list is sorted go to their sorted place, after the
// rows of an equal key. A type-ahead search looks the typed start up in a sorted index of the column instead
// of reading every row.
class SortedRows : public QAbstractProxyModel
{
    Q_OBJECT
public:
    // Lists up to this long sort at once; longer ones in the background while the window goes on.
    static constexpr int kSortAtOnceRows = 20000;

    explicit SortedRows(QObject *parent = nullptr);
    ~SortedRows() override;

    void setSourceModel(QAbstractItemModel *source) override;
    // Column -1 shows the rows in their own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_column; }
    Qt::SortOrder sortOrder() const { return m_order; }
    // A sort is still being worked out (the rows show the order before it).
    bool sorting() const { return m_cutting || m_working; }

    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

signals:
    // A sort's order is shown.
    void sortShown();

private:
    void identity();
    void rebuildViewRows();
    // Works the current column's order out again (after the rows changed).
    void resort();
    void cutStep();
    void startWorker();
    void showOrder(std::vector<int> toSource, std::shared_ptr<SortKeys> keys);
    void cutRows(SortKeys &keys, int column, int from, int to) const;
    // Whether the keys of the sort column are in m_keys for every row.
    bool keysReady() const;

    void sourceAboutToReset();
    void sourceReset();
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void forget();

    std::vector<int> m_toSource; // shown row -> source row
    std::vector<int> m_toView;   // source row -> shown row
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    // The keys of the sort column, by source row, once the order is shown.
    std::shared_ptr<SortKeys> m_keys;
    // A sort under way: its number (a newer sort or a change of the rows makes a result stale), the keys cut
    // so far and the rows to cut.
    int m_generation = 0;
    bool m_cutting = false;
    bool m_working = false;
    std::shared_ptr<SortKeys> m_cut;
    int m_cutNext = 0;
    int m_cutRows = 0;
    QTimer m_cutTimer;
    QThreadPool m_pool;
    // The search index of one column: its keys and its rows in key order, until the rows change.
    mutable int m_searchColumn = -1;
    mutable SortKeys m_searchKeys;
    mutable std::vector<int> m_searchOrder;
};
