#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The hit map window's list: one row per listed hit, four columns (place, magnitude, date, time),
// each row linked to the dash drawn by the same hit.
class HitList : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Place, Magnitude, Date, Time, ColumnCount };
    struct Row
    {
        QString text;
        QString magnitude;
        QString date;
        QString time;
        int marker = -1; // index into HitMap::markers()
    };

    explicit HitList(QObject *parent = nullptr);

    void append(Row row);
    // Many rows at once (the start-up replay): one insertion for the views.
    void append(std::vector<Row> &&rows);
    void clear();

    int rows() const { return int(m_rows.size()); }
    const Row &row(int i) const { return m_rows[std::size_t(i)]; }
    const Row *last() const { return m_rows.empty() ? nullptr : &m_rows.back(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<Row> m_rows;
};
