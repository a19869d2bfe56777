#include "core/feeds/EventTable.h"

#include "core/feeds/CellText.h"
#include "core/feeds/EventFields.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace {

QVector<EventTable::Column> layoutColumns(int layout)
{
    using C = EventTable::Column;
    const int d = EventTable::DefaultWidth;
    switch (layout) {
    case EventTable::RegionLayout:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Time and Date"), d},
                C{QStringLiteral("Where?"), 1000},    C{QStringLiteral("Map"), 1000},
                C{QStringLiteral("Lat"), 1000},       C{QStringLiteral("Lon"), 1000},
                C{QStringLiteral("Depth"), d}};
    case EventTable::StartLayout:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Date"), d},
                C{QStringLiteral("Time"), 1000},      C{QStringLiteral("Latitude"), 1000},
                C{QStringLiteral("Longitude"), 1000}, C{QStringLiteral("Depth (km)"), 1000},
                C{QStringLiteral("Distance"), d},     C{QStringLiteral("Unit"), d},
                C{QStringLiteral("Distance"), d},     C{QStringLiteral("Unit"), d},
                C{QStringLiteral("Direction"), d},    C{QStringLiteral("Where?"), 5400},
                C{QString(), 1}};
    default:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Date"), d},
                C{QStringLiteral("Time"), 1000},      C{QStringLiteral("Latitude"), 1000},
                C{QStringLiteral("Longitude"), 1000}, C{QStringLiteral("Depth (km)"), 1000},
                C{QStringLiteral("Where?"), 5400},    C{QString(), 1}};
    }
}

// Cells are a few characters: sixteen bytes at a time, the last move ending at the cell's end, cost less than
// a library call.
inline void copyChars(char16_t *to, const char16_t *from, qsizetype n)
{
    if (n >= 8) {
        for (qsizetype k = 0; k + 8 < n; k += 8)
            std::memcpy(to + k, from + k, 16);
        std::memcpy(to + n - 8, from + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 4, from + n - 4, 8);
    } else {
        for (qsizetype k = 0; k < n; ++k)
            to[k] = from[k];
    }
}

} // namespace

EventTable::EventTable(QObject *parent) : QAbstractTableModel(parent)
{
    m_columns = layoutColumns(ListLayout);
}

void EventTable::setEventColumns(int layout)
{
    beginResetModel();
    removeAllRows();
    m_layout = layout;
    m_columns = layoutColumns(layout);
    endResetModel();
}

void EventTable::removeAllRows()
{
    // The next page is mostly about as long as this one, so the buffers are kept for it, unless this page
    // used little of them (a long page was followed by a short one).
    auto reuse = [](auto &buffer, size_t slack) {
        if (size_t(buffer.capacity()) > 4 * size_t(buffer.size()) + slack)
            buffer = std::remove_reference_t<decltype(buffer)>();
        else
            buffer.resize(0);
    };
    if (m_text.size() > 4 * size_t(m_textSize) + (1 << 16))
        m_text = std::vector<char16_t>();
    m_textSize = 0;
    reuse(m_cells, 1 << 12);
    reuse(m_rows, 1 << 10);
    m_pages.clear();
    m_pageBegin = m_pageEnd = 0;
    m_pageSource = 0;
    m_onePage = false;
    m_shownRows = 0;
}

void EventTable::setColumnWidth(int column, int widthTwips)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].widthTwips = widthTwips;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void EventTable::addStandardRow(const EventFields &fields, QStringView magnitudeType)
{
    // The magnitude type, when there is one, is cell 8, past the columns.
    const int count = magnitudeType.isEmpty() ? 8 : 9;
    QStringView copy[9];
    const QStringView *cells = fields.views() + 1;
    if (fields.lastIndex() < 8 || count == 9) {
        for (int k = 0; k < 8; ++k)
            copy[k] = fields.view(k + 1);
        copy[8] = CellText::cut(magnitudeType);
        cells = copy;
    }
    if (m_batchDepth == 0 || m_pageSource == 0) {
        addRow(cells, count);
        return;
    }
    // Mostly a row's cells are cut from the page of the row before, or are texts the scanner made (copied into
    // the table's own text): such a row is written in one pass. Each cell is first taken for a span of the
    // page; its offset from the page's start (which wraps round for a cell below the page) and its size then
    // tell, without a branch, the cells outside it.
    Span spans[9];
    unsigned outside = 0;
    const quintptr pageBytes = m_pageEnd - m_pageBegin;
    for (int k = 0; k < count; ++k) {
        const quintptr offset = quintptr(cells[k].data()) - m_pageBegin;
        const quintptr bytes = quintptr(cells[k].size()) * sizeof(QChar);
        spans[k] = Span{qsizetype(offset / sizeof(QChar)), cells[k].size()};
        outside |= unsigned(offset > pageBytes || bytes > pageBytes - offset) << k;
    }
    // A cell in another page, or in this table's own text (which the growth below may move), takes the
    // general way.
    const quintptr own = quintptr(m_text.data());
    const quintptr ownBytes = m_text.size() * sizeof(char16_t);
    qsizetype copied = 0;
    for (unsigned m = outside; m != 0; m &= m - 1) {
        const QStringView cell = cells[std::countr_zero(m)];
        if (cell.size() > 0 && (!m_onePage || quintptr(cell.data()) - own < ownBytes)) {
            addRow(cells, count);
            return;
        }
        copied += cell.size();
    }
    const unsigned all = (1u << count) - 1;
    m_rows.push_back(Row{qsizetype(m_cells.size()), count, outside == all ? 0 : m_pageSource});
    qsizetype at = m_textSize;
    if (m_textSize + copied > qsizetype(m_text.size()))
        growText(copied);
    char16_t *const text = m_text.data();
    for (unsigned m = outside; m != 0; m &= m - 1) {
        const int k = std::countr_zero(m);
        const qsizetype size = cells[k].size();
        copyChars(text + at, cells[k].utf16(), size);
        spans[k] = Span{size > 0 ? ownStart(at) : -1, size};
        at += size;
    }
    m_textSize = at;
    m_cells.insert(m_cells.end(), spans, spans + count);
}

void EventTable::addRegionRow(const EventFields &fields)
{
    const QStringView cells[] = {fields.view(2), fields.view(1), fields.view(3), fields.view(4)};
    addRow(cells, 4);
}

void EventTable::addRow(const QStringList &cells)
{
    QVarLengthArray<QStringView, 16> views;
    for (const QString &c : cells)
        views.append(c);
    addRow(views.constData(), int(views.size()));
}

void EventTable::insertRow(int at, const QStringList &cells)
{
    at = qBound(0, at, rows());
    if (m_batchDepth > 0 || at == rows()) {
        addRow(cells);
        return;
    }
    // Appended unannounced, then moved to its place: the other rows' cells stay where they are.
    ++m_batchDepth;
    addRow(cells);
    --m_batchDepth;
    beginInsertRows(QModelIndex(), at, at);
    std::rotate(m_rows.begin() + at, m_rows.end() - 1, m_rows.end());
    m_shownRows = rows();
    endInsertRows();
}

EventTable::Span EventTable::store(QStringView text)
{
    text = CellText::cut(text);
    const qsizetype n = text.size();
    const Span span{ownStart(m_textSize), n};
    // The text may be this table's own, which the growth may move: it is found again by its offset.
    const quintptr at = quintptr(text.utf16());
    const quintptr own = quintptr(m_text.data());
    const bool isOwn = n > 0 && at >= own && at < own + m_text.size() * sizeof(char16_t);
    if (m_textSize + n > qsizetype(m_text.size()))
        growText(n);
    char16_t *const to = m_text.data();
    const char16_t *const from = isOwn ? to + (at - own) / sizeof(char16_t) : text.utf16();
    copyChars(to + m_textSize, from, n);
    m_textSize += n;
    return span;
}

void EventTable::growText(qsizetype n)
{
    m_text.resize(std::max(size_t(m_textSize + n), 2 * m_text.size()));
}

bool EventTable::inPage(QStringView text, int &rowPage)
{
    const quintptr at = quintptr(text.data());
    const quintptr end = quintptr(text.data() + text.size());
    auto inside = [&]() { return at >= m_pageBegin && end <= m_pageEnd; };
    if (m_pageSource > 0 && inside() && (rowPage == 0 || rowPage == m_pageSource)) {
        rowPage = m_pageSource;
        return true;
    }
    // A row's cells are of one page at most; with no other page about, a cell outside this one is in none.
    if (rowPage != 0 || m_onePage)
        return false;
    auto pageHolds = [&](const QString &page) {
        return at >= quintptr(page.constData()) && end <= quintptr(page.constData() + page.size());
    };
    int source = 0;
    for (qsizetype k = 0; k < m_pages.size() && source == 0; ++k) {
        if (pageHolds(std::as_const(m_pages)[k]))
            source = int(k + 1);
    }
    if (source == 0) {
        if (m_offered.isEmpty() || !pageHolds(m_offered))
            return false;
        m_pages.append(m_offered);
        source = int(m_pages.size());
    }
    const QString &page = std::as_const(m_pages)[source - 1];
    m_pageBegin = quintptr(page.constData());
    m_pageEnd = quintptr(page.constData() + page.size());
    m_pageSource = source;
    rowPage = source;
    updateOnePage();
    return true;
}

void EventTable::addRow(const QStringView *cells, int count)
{
    // Cells from a record are cut already (EventFields); the others are cut here.
    QVarLengthArray<QStringView, 16> cut;
    for (int i = 0; i < count; ++i)
        cut.append(CellText::cut(cells[i]));
    cells = cut.constData();
    const int row = rows();
    const bool announce = m_batchDepth == 0;
    if (announce)
        beginInsertRows(QModelIndex(), row, row);
    Row added{qsizetype(m_cells.size()), qMax(0, count), 0};
    m_cells.resize(added.firstCell + added.cellCount);
    Span *span = m_cells.data() + added.firstCell;
    qsizetype copied = 0;
    // Cells of the page are spans of it; the others are copied into the table's own text. Those get a
    // negative start until they are copied.
    for (int i = 0; i < added.cellCount; ++i) {
        const QStringView c = cells[i];
        if (!c.isEmpty() && inPage(c, added.page)) {
            span[i] = Span{qsizetype((quintptr(c.data()) - m_pageBegin) / sizeof(QChar)), c.size()};
        } else {
            span[i] = Span{-1, c.size()};
            copied += c.size();
        }
    }
    if (copied > 0) {
        // A cell may be a view into this table's own text, which the growth below may move.
        const quintptr own = quintptr(m_text.data());
        const quintptr ownEnd = quintptr(m_text.data() + m_text.size());
        bool aliased = false;
        for (int i = 0; i < added.cellCount && !aliased; ++i) {
            const quintptr at = quintptr(cells[i].data());
            aliased = span[i].start < 0 && !cells[i].isEmpty() && at >= own && at < ownEnd;
        }
        if (aliased) {
            for (int i = 0; i < added.cellCount; ++i) {
                if (span[i].start < 0)
                    span[i] = store(cells[i]);
            }
        } else {
            qsizetype at = m_textSize;
            if (m_textSize + copied > qsizetype(m_text.size()))
                growText(copied);
            char16_t *const text = m_text.data();
            for (int i = 0; i < added.cellCount; ++i) {
                if (span[i].start >= 0)
                    continue;
                const QStringView c = cells[i];
                copyChars(text + at, c.utf16(), c.size());
                span[i] = Span{ownStart(at), c.size()};
                at += c.size();
            }
            m_textSize = at;
        }
    }
    m_rows.push_back(added);
    if (announce) {
        m_shownRows = rows();
        endInsertRows();
    }
}

void EventTable::offerPage(const QString &page)
{
    // Characters the caller owns may change or go away while rows still show them.
    m_offered = page.data_ptr().isMutable() ? page : QString();
    updateOnePage();
}

void EventTable::updateOnePage()
{
    const bool offeredIsCurrent =
        m_offered.isEmpty()
        || (quintptr(m_offered.constData()) == m_pageBegin
            && quintptr(m_offered.constData() + m_offered.size()) == m_pageEnd);
    m_onePage = m_pageSource > 0 && m_pages.size() == 1 && offeredIsCurrent;
}

void EventTable::clearRows()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    removeAllRows();
    endResetModel();
}

void EventTable::takeRows(EventTable &from)
{
    beginResetModel();
    removeAllRows();
    m_layout = from.m_layout;
    m_columns = layoutColumns(from.m_layout);
    endResetModel();
    if (from.m_rows.empty())
        return;
    beginInsertRows(QModelIndex(), 0, from.rows() - 1);
    // The spans stay valid: the pages move as they are, and the own text with its buffer.
    m_text.swap(from.m_text);
    std::swap(m_textSize, from.m_textSize);
    m_pages.swap(from.m_pages);
    m_cells.swap(from.m_cells);
    m_rows.swap(from.m_rows);
    m_pageBegin = from.m_pageBegin;
    m_pageEnd = from.m_pageEnd;
    m_pageSource = from.m_pageSource;
    m_onePage = from.m_onePage;
    m_offered = QString();
    updateOnePage();
    m_shownRows = rows();
    endInsertRows();
    from.removeAllRows();
}

void EventTable::beginBatch()
{
    ++m_batchDepth;
}

void EventTable::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        showPendingRows();
}

void EventTable::showPendingRows()
{
    if (rows() <= m_shownRows)
        return;
    beginInsertRows(QModelIndex(), m_shownRows, rows() - 1);
    m_shownRows = rows();
    endInsertRows();
}

void EventTable::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= m_columns.size())
        return;
    Row &r = m_rows[row];
    if (column >= r.cellCount) {
        // The row grows: its spans move to the end of the span list, the missing cells empty.
        const qsizetype first = qsizetype(m_cells.size());
        for (int i = 0; i < r.cellCount; ++i) {
            const Span moved = m_cells[r.firstCell + i];
            m_cells.push_back(moved);
        }
        m_cells.resize(first + column + 1, Span{-1, 0});
        r.firstCell = first;
        r.cellCount = column + 1;
    }
    m_cells[r.firstCell + column] = store(text);
    if (row < m_shownRows) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed);
    }
}

QStringView EventTable::cellView(int row, int column) const
{
    if (row < 0 || row >= rows())
        return {};
    const Row &r = m_rows[row];
    if (column < 0 || column >= r.cellCount)
        return {};
    const Span &span = m_cells[r.firstCell + column];
    if (span.start < 0)
        return QStringView(m_text.data() + ownStart(span.start), span.size);
    return QStringView(std::as_const(m_pages)[r.page - 1]).sliced(span.start, span.size);
}

QString EventTable::cell(int row, int column) const
{
    return cellView(row, column).toString();
}

int EventTable::cellCount(int row) const
{
    return row < 0 || row >= rows() ? 0 : m_rows[row].cellCount;
}

QStringList EventTable::rowCells(int row) const
{
    QStringList cells;
    const int count = cellCount(row);
    cells.reserve(count);
    for (int c = 0; c < count; ++c)
        cells << cell(row, c);
    return cells;
}

int EventTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}
int EventTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString EventTable::magnitudeType(int row) const
{
    return m_layout == ListLayout ? cell(row, 8) : QString();
}

QVariant EventTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The magnitude's tooltip tells its type, so that "mb 5.1" and "Mww 5.1" can be told apart.
    if (role == Qt::ToolTipRole && index.column() == 0) {
        const QString type = magnitudeType(index.row());
        if (!type.isEmpty())
            return QStringLiteral("Type: ") + type;
    }
    return cell(index.row(), index.column());
}

QVariant EventTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == WidthTwipsRole)
        return m_columns[section].widthTwips;
    return {};
}
