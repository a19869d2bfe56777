#pragma once

#include <QIdentityProxyModel>
#include <QTimeZone>
#include <functional>

// A list as it is, with the tooltips of its date and time cells saying the moment with its zone
// (RowTimeTip): "Date", "Time" and "Time and Date" columns, found by their captions.
class ZonedTimeTips : public QIdentityProxyModel
{
    Q_OBJECT
public:
    // writtenIn: the zone the rows are written in (invalid: not known); utc: "Show times in UTC". Both are asked
    // each time a tooltip is shown. local: the zone the times are shown in otherwise.
    ZonedTimeTips(std::function<QTimeZone()> writtenIn, std::function<bool()> utc,
                  const QTimeZone &local = QTimeZone::systemTimeZone(), QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The tooltip of a row's moment; empty when the list has no date or the row none.
    QString timeTip(int row) const;

private:
    int columnOf(const QString &caption) const;

    std::function<QTimeZone()> m_writtenIn;
    std::function<bool()> m_utc;
    QTimeZone m_local;
};
