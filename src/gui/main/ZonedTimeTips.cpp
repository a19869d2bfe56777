#include "gui/main/ZonedTimeTips.h"

#include "core/alerts/EventTimeText.h"
#include "core/alerts/RowTimeTip.h"

ZonedTimeTips::ZonedTimeTips(std::function<QTimeZone()> writtenIn, std::function<bool()> utc,
                             const QTimeZone &local, QObject *parent)
    : QIdentityProxyModel(parent), m_writtenIn(std::move(writtenIn)), m_utc(std::move(utc)), m_local(local)
{
}

int ZonedTimeTips::columnOf(const QString &caption) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

QString ZonedTimeTips::timeTip(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int both = columnOf(QStringLiteral("Time and Date"));
    const int date = both >= 0 ? both : columnOf(QStringLiteral("Date"));
    if (date < 0)
        return QString();
    const int time = both >= 0 ? -1 : columnOf(QStringLiteral("Time"));
    const auto cell = [this, row](int column) {
        return column < 0 ? QString() : QIdentityProxyModel::data(index(row, column), Qt::DisplayRole).toString();
    };
    const EventTimeText shown(m_local, m_utc && m_utc());
    return RowTimeTip::tip(cell(date), cell(time), m_writtenIn ? m_writtenIn() : QTimeZone(), shown);
}

QVariant ZonedTimeTips::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole && index.isValid()) {
        const QString caption = headerData(index.column(), Qt::Horizontal).toString();
        if (caption == QLatin1String("Date") || caption == QLatin1String("Time")
            || caption == QLatin1String("Time and Date")) {
            const QString tip = timeTip(index.row());
            if (!tip.isEmpty())
                return tip;
        }
    }
    return QIdentityProxyModel::data(index, role);
}
