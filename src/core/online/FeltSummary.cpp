#include "core/online/FeltSummary.h"

#include "core/settings/TextNumber.h"

FeltSummary::FeltSummary(QObject *parent) : QAbstractTableModel(parent) {}

void FeltSummary::addReport(const QString &zip, const QString &score)
{
    bool matched = false;
    for (int r = 0; r < m_rows.size(); ++r) {
        QStringList &row = m_rows[r];
        if (row[Zip] != zip)
            continue;
        row[Score] = TextNumber::plain(TextNumber::value(row[Score]) + TextNumber::value(score));
        row[Reports] = TextNumber::plain(TextNumber::value(row[Reports]) + 1);
        matched = true;
        emit dataChanged(index(r, Score), index(r, Reports));
    }
    if (matched)
        return;
    beginInsertRows(QModelIndex(), rows(), rows());
    m_rows.append({zip, score, QStringLiteral("1")});
    endInsertRows();
}

void FeltSummary::averageAll()
{
    for (QStringList &row : m_rows) {
        const double count = TextNumber::value(row[Reports]);
        if (count != 0)
            row[Score] = TextNumber::plain(TextNumber::value(row[Score]) / count);
    }
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Score), index(rows() - 1, Score));
}

void FeltSummary::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString FeltSummary::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column > Reports)
        return QString();
    return m_rows[row][column];
}

int FeltSummary::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int FeltSummary::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FeltSummary::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant FeltSummary::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Zip:
        return QStringLiteral("Zip");
    case Score:
        return QStringLiteral("TL Mag");
    case Reports:
        return QStringLiteral("Reports");
    }
    return {};
}
