#include "core/stores/SortedRows.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// One step of cutting keys between events, short enough that the window keeps answering.
constexpr qint64 kCutStepMs = 15;
// Rows added to a sorted list one by one up to this many; more are shown and then sorted again.
constexpr int kPlaceRows = 16;

} // namespace

SortedRows::SortedRows(QObject *parent) : QAbstractProxyModel(parent)
{
    m_pool.setMaxThreadCount(1);
    m_cutTimer.setSingleShot(true);
    m_cutTimer.setInterval(0);
    connect(&m_cutTimer, &QTimer::timeout, this, &SortedRows::cutStep);
}

SortedRows::~SortedRows()
{
    ++m_generation;
    m_pool.waitForDone();
}

void SortedRows::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    if (QAbstractItemModel *old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &SortedRows::sourceAboutToReset);
        connect(source, &QAbstractItemModel::modelReset, this, &SortedRows::sourceReset);
        connect(source, &QAbstractItemModel::rowsInserted, this, &SortedRows::sourceRowsInserted);
        connect(source, &QAbstractItemModel::dataChanged, this, &SortedRows::sourceDataChanged);
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        // Changes these lists never make are taken as a new set of rows.
        for (auto aboutTo : {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::columnsAboutToBeInserted,
                             &QAbstractItemModel::columnsAboutToBeRemoved})
            connect(source, aboutTo, this, &SortedRows::sourceAboutToReset);
        for (auto done : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsInserted,
                          &QAbstractItemModel::columnsRemoved})
            connect(source, done, this, &SortedRows::sourceReset);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &SortedRows::sourceAboutToReset);
        connect(source, &QAbstractItemModel::layoutChanged, this, &SortedRows::sourceReset);
        connect(source, &QObject::destroyed, this, [this] { setSourceModel(nullptr); });
    }
    identity();
    forget();
    endResetModel();
    if (m_column >= 0)
        resort();
}

void SortedRows::identity()
{
    const int n = sourceModel() ? sourceModel()->rowCount() : 0;
    m_toSource.resize(std::size_t(n));
    for (int r = 0; r < n; ++r)
        m_toSource[std::size_t(r)] = r;
    m_toView = m_toSource;
}

void SortedRows::rebuildViewRows()
{
    m_toView.resize(m_toSource.size());
    for (std::size_t v = 0; v < m_toSource.size(); ++v)
        m_toView[std::size_t(m_toSource[v])] = int(v);
}

void SortedRows::forget()
{
    // A sort under way reads rows that have changed: its result is dropped.
    ++m_generation;
    m_cutting = false;
    m_working = false;
    m_cutTimer.stop();
    m_cut.reset();
    m_keys.reset();
    m_searchColumn = -1;
    m_searchKeys = SortKeys();
    m_searchOrder.clear();
}

void SortedRows::sort(int column, Qt::SortOrder order)
{
    m_column = column;
    m_order = order;
    forget();
    if (column < 0) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList sources;
        for (const QModelIndex &i : before)
            sources << mapToSource(i);
        identity();
        QModelIndexList after;
        for (const QModelIndex &s : sources)
            after << mapFromSource(s);
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        emit sortShown();
        return;
    }
    resort();
}

void SortedRows::cutRows(SortKeys &keys, int column, int from, int to) const
{
    const QAbstractItemModel *source = sourceModel();
    for (int r = from; r < to; ++r)
        keys.append(source->data(source->index(r, column)));
}

void SortedRows::resort()
{
    forget();
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    if (m_column < 0 || !sourceModel() || m_column >= sourceModel()->columnCount())
        return;
    auto keys = std::make_shared<SortKeys>();
    keys->reserve(rows, qsizetype(rows) * 8);
    if (rows <= kSortAtOnceRows) {
        cutRows(*keys, m_column, 0, rows);
        std::vector<int> order = keys->order(m_order, m_toView);
        showOrder(std::move(order), std::move(keys));
        return;
    }
    m_cut = std::move(keys);
    m_cutNext = 0;
    m_cutRows = rows;
    m_cutting = true;
    cutStep();
}

void SortedRows::cutStep()
{
    if (!m_cutting)
        return;
    QElapsedTimer clock;
    clock.start();
    while (m_cutNext < m_cutRows && !clock.hasExpired(kCutStepMs)) {
        const int to = std::min(m_cutRows, m_cutNext + 2048);
        cutRows(*m_cut, m_column, m_cutNext, to);
        m_cutNext = to;
    }
    if (m_cutNext < m_cutRows) {
        m_cutTimer.start();
        return;
    }
    m_cutting = false;
    startWorker();
}

void SortedRows::startWorker()
{
    m_working = true;
    const int generation = m_generation;
    const Qt::SortOrder order = m_order;
    std::shared_ptr<SortKeys> keys = std::move(m_cut);
    m_pool.start([this, generation, order, keys, place = m_toView] {
        std::vector<int> rows = keys->order(order, place);
        QMetaObject::invokeMethod(
            this,
            [this, generation, keys, rows = std::move(rows)]() mutable {
                if (generation != m_generation)
                    return;
                m_working = false;
                showOrder(std::move(rows), keys);
            },
            Qt::QueuedConnection);
    });
}

void SortedRows::showOrder(std::vector<int> toSource, std::shared_ptr<SortKeys> keys)
{
    m_working = false;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList sources;
    sources.reserve(before.size());
    for (const QModelIndex &i : before)
        sources << mapToSource(i);
    m_toSource = std::move(toSource);
    rebuildViewRows();
    m_keys = std::move(keys);
    QModelIndexList after;
    after.reserve(sources.size());
    for (const QModelIndex &s : sources)
        after << mapFromSource(s);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit sortShown();
}

bool SortedRows::keysReady() const
{
    return m_keys && !m_cutting && !m_working && m_keys->size() == int(m_toSource.size());
}

void SortedRows::sourceAboutToReset()
{
    beginResetModel();
}

void SortedRows::sourceReset()
{
    identity();
    forget();
    if (m_column >= 0 && m_toSource.size() <= std::size_t(kSortAtOnceRows) && sourceModel()
        && m_column < sourceModel()->columnCount()) {
        // A short list is shown sorted straight away.
        SortKeys keys;
        cutRows(keys, m_column, 0, int(m_toSource.size()));
        m_toSource = keys.order(m_order);
        rebuildViewRows();
        m_keys = std::make_shared<SortKeys>(std::move(keys));
        endResetModel();
        return;
    }
    endResetModel();
    if (m_column >= 0)
        resort();
}

void SortedRows::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    if (first != int(m_toSource.size())) {
        // Rows put between others: shown afresh.
        beginResetModel();
        sourceReset();
        return;
    }
    const bool place = m_column >= 0 && keysReady() && count <= kPlaceRows;
    std::shared_ptr<SortKeys> keys = place ? m_keys : nullptr;
    const bool wasSorted = m_column >= 0;
    forget();
    if (!place) {
        const int at = int(m_toSource.size());
        beginInsertRows(QModelIndex(), at, at + count - 1);
        for (int r = first; r <= last; ++r)
            m_toSource.push_back(r);
        rebuildViewRows();
        endInsertRows();
        if (wasSorted)
            resort();
        return;
    }
    cutRows(*keys, m_column, first, last + 1);
    for (int r = first; r <= last; ++r) {
        // After every row of an equal key.
        const auto at = std::upper_bound(m_toSource.begin(), m_toSource.end(), r, [&](int a, int b) {
            const int c = keys->compare(a, b);
            return m_order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        const int view = int(at - m_toSource.begin());
        beginInsertRows(QModelIndex(), view, view);
        m_toSource.insert(at, r);
        rebuildViewRows();
        endInsertRows();
    }
    m_keys = std::move(keys);
}

void SortedRows::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    m_searchColumn = -1;
    m_searchOrder.clear();
    m_searchKeys = SortKeys();
    for (int r = topLeft.row(); r <= bottomRight.row() && r < int(m_toView.size()); ++r) {
        const int v = m_toView[std::size_t(r)];
        emit dataChanged(index(v, topLeft.column()), index(v, bottomRight.column()));
    }
    if (m_column >= topLeft.column() && m_column <= bottomRight.column())
        resort();
}

QModelIndex SortedRows::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !sourceModel() || proxy.row() >= int(m_toSource.size()))
        return {};
    return sourceModel()->index(m_toSource[std::size_t(proxy.row())], proxy.column());
}

QModelIndex SortedRows::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid() || source.row() >= int(m_toView.size()))
        return {};
    return index(m_toView[std::size_t(source.row())], source.column());
}

QModelIndex SortedRows::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex SortedRows::parent(const QModelIndex &) const
{
    return {};
}

int SortedRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_toSource.size());
}

int SortedRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QVariant SortedRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    if (orientation == Qt::Vertical && section >= 0 && section < int(m_toSource.size()))
        section = m_toSource[std::size_t(section)];
    return sourceModel()->headerData(section, orientation, role);
}

QModelIndexList SortedRows::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                  Qt::MatchFlags flags) const
{
    const bool typeAhead = role == Qt::DisplayRole && hits == 1 && value.userType() == QMetaType::QString
                           && (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith
                           && !(flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive)) && start.isValid()
                           && !start.parent().isValid() && start.model() == this && !value.toString().isEmpty();
    if (!typeAhead)
        return QAbstractProxyModel::match(start, role, value, hits, flags);
    const int column = start.column();
    if (m_searchColumn != column) {
        m_searchKeys = SortKeys();
        cutRows(m_searchKeys, column, 0, int(m_toSource.size()));
        m_searchOrder = m_searchKeys.order(Qt::AscendingOrder);
        m_searchColumn = column;
    }
    const std::u16string folded = SortKeys::fold(value.toString());
    const auto first = std::partition_point(m_searchOrder.begin(), m_searchOrder.end(),
                                            [&](int r) { return m_searchKeys.comparePrefix(r, folded) < 0; });
    const auto end = std::partition_point(first, m_searchOrder.end(),
                                          [&](int r) { return m_searchKeys.comparePrefix(r, folded) == 0; });
    // The first shown row from the start on that starts so, else (wrapping) the first of all.
    int best = -1, lowest = -1;
    for (auto it = first; it != end; ++it) {
        const int view = m_toView[std::size_t(*it)];
        if (view >= start.row() && (best < 0 || view < best))
            best = view;
        if (lowest < 0 || view < lowest)
            lowest = view;
    }
    if (best < 0 && (flags & Qt::MatchWrap))
        best = lowest;
    if (best < 0)
        return {};
    return {index(best, column)};
}
