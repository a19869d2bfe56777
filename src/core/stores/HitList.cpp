#include "core/stores/HitList.h"

namespace {

// Appends the text as UTF-8; ASCII, what hits mostly are, without a conversion.
void appendUtf8(QByteArray &to, QStringView text)
{
    const char16_t *from = text.utf16();
    const qsizetype n = text.size();
    char16_t any = 0;
    for (qsizetype k = 0; k < n; ++k)
        any |= from[k];
    if (any >= 0x80) {
        to += text.toUtf8();
        return;
    }
    const qsizetype at = to.size();
    to.resize(at + n);
    char *out = to.data() + at;
    for (qsizetype k = 0; k < n; ++k)
        out[k] = char(from[k]);
}

} // namespace

HitList::HitList(QObject *parent) : QAbstractTableModel(parent) {}

void HitList::stage(QStringView text, QStringView magnitude, QStringView date, QStringView time, int marker)
{
    Stored row{m_bytes.size(), {}, marker};
    const QStringView texts[ColumnCount] = {text, magnitude, date, time};
    for (int c = 0; c < ColumnCount; ++c) {
        const qsizetype before = m_bytes.size();
        appendUtf8(m_bytes, texts[c]);
        row.sizes[c] = int(m_bytes.size() - before);
    }
    m_rows.push_back(row);
}

void HitList::append(QStringView text, QStringView magnitude, QStringView date, QStringView time, int marker)
{
    stage(text, magnitude, date, time, marker);
    showStaged();
}

void HitList::reserve(qsizetype rows, qsizetype bytes)
{
    m_rows.reserve(m_rows.size() + std::size_t(rows));
    m_bytes.reserve(m_bytes.size() + bytes);
}

void HitList::showStaged()
{
    const int all = int(m_rows.size());
    if (all == m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, all - 1);
    m_shown = all;
    endInsertRows();
}

void HitList::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_bytes.clear();
    m_shown = 0;
    endResetModel();
}

QByteArrayView HitList::bytes(const Stored &row, int column) const
{
    qsizetype at = row.start;
    for (int c = 0; c < column; ++c)
        at += row.sizes[c];
    return QByteArrayView(m_bytes.constData() + at, row.sizes[column]);
}

QString HitList::text(const Stored &row, int column) const
{
    return QString::fromUtf8(bytes(row, column));
}

HitList::Row HitList::row(int i) const
{
    const Stored &s = m_rows[std::size_t(i)];
    return Row{text(s, Place), text(s, Magnitude), text(s, Date), text(s, Time), s.marker};
}

bool HitList::lastIs(QStringView place, QStringView magnitude, QStringView date) const
{
    if (m_rows.empty())
        return false;
    const Stored &s = m_rows.back();
    const QStringView texts[3] = {place, magnitude, date};
    for (int c = 0; c < 3; ++c) {
        const QByteArrayView held = bytes(s, c);
        if (QtPrivate::compareStrings(texts[c], QUtf8StringView(held.data(), held.size())) != 0)
            return false;
    }
    return true;
}

int HitList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int HitList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HitList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= ColumnCount
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return text(m_rows[std::size_t(index.row())], index.column());
}

Qt::ItemFlags HitList::flags(const QModelIndex &index) const
{
    // No label editing.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
