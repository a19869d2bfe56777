#include "core/status/LatestEventLine.h"

LatestEventLine::LatestEventLine(QObject *parent) : QAbstractTableModel(parent)
{
    // The line starts with the captions until the first scan fills it.
    m_cells = {QStringLiteral("Mag"), QStringLiteral("Area"), QStringLiteral("Time Recorded")};
}

void LatestEventLine::setLine(const QString &magnitude, const QString &place, const QString &timeText,
                              const QString &toolTip)
{
    const bool inserting = m_cells.isEmpty();
    if (inserting)
        beginInsertRows(QModelIndex(), 0, 0);
    m_cells = {magnitude, place, timeText};
    m_toolTip = toolTip;
    if (inserting)
        endInsertRows();
    else
        emit dataChanged(index(0, 0), index(0, 2));
    emit lineChanged();
}

void LatestEventLine::clear()
{
    if (m_cells.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, 0);
    m_cells.clear();
    m_toolTip.clear();
    endRemoveRows();
    emit lineChanged();
}

int LatestEventLine::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_cells.isEmpty() ? 0 : 1;
}

int LatestEventLine::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant LatestEventLine::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() != 0 || index.column() >= m_cells.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_cells[index.column()];
    if (role == Qt::ToolTipRole)
        return m_toolTip;
    return {};
}

QVariant LatestEventLine::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char *const captions[] = {"Magnitude", "Where?", "Time"};
        if (section >= 0 && section < 3)
            return QLatin1String(captions[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
