#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The felt-report summary: one row per zip code with the score ("TL Mag") and the number of reports.
class FeltSummary : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Zip = 0, Score = 1, Reports = 2 };

    explicit FeltSummary(QObject *parent = nullptr);

    // Adds one report: to the rows of its zip code, or as a new row.
    void addReport(const QString &zip, const QString &score);
    // Turns every row's score sum into the average over its reports.
    void averageAll();
    void clear();

    int rows() const { return int(m_rows.size()); }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<QStringList> m_rows;
};
