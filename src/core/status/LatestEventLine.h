#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The one-row latest-event line: magnitude, place, "time, ddd dd"; its tool tip is the long date.
class LatestEventLine : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LatestEventLine(QObject *parent = nullptr);

    // The row's text and its two sub-items.
    QString magnitude() const { return m_cells.value(0); }
    QString place() const { return m_cells.value(1); }
    QString timeText() const { return m_cells.value(2); }
    QString toolTip() const { return m_toolTip; }
    bool isEmpty() const { return m_cells.isEmpty(); }

    void setLine(const QString &magnitude, const QString &place, const QString &timeText, const QString &toolTip);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void lineChanged();

private:
    QStringList m_cells;
    QString m_toolTip;
};
