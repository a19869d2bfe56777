#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// The hit map window's list: one row per listed hit, four columns (place, magnitude, date, time),
// each row linked to the dash drawn by the same hit. A row's texts are kept once, as UTF-8 in one buffer
// beside their lengths, so that a hundred thousand hits cost little more than the file.
class HitList : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Place, Magnitude, Date, Time, ColumnCount };
    // A row as it is given and read back.
    struct Row
    {
        QString text;
        QString magnitude;
        QString date;
        QString time;
        int marker = -1; // index into HitMap::markers()
    };

    explicit HitList(QObject *parent = nullptr);

    void append(QStringView text, QStringView magnitude, QStringView date, QStringView time, int marker);
    // Keeps a row without telling the views yet (the start-up replay); showStaged() lists them in one go.
    void stage(QStringView text, QStringView magnitude, QStringView date, QStringView time, int marker);
    void showStaged();
    // Room for this many more rows of this many more bytes.
    void reserve(qsizetype rows, qsizetype bytes);
    void clear();

    // Rows shown.
    int rows() const { return m_shown; }
    Row row(int i) const;
    // Whether the last row kept (shown or staged) has this place, magnitude and date.
    bool lastIs(QStringView text, QStringView magnitude, QStringView date) const;
    // Bytes held for the rows (for measuring).
    qsizetype memoryUse() const { return m_bytes.capacity() + qsizetype(m_rows.capacity() * sizeof(Stored)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Stored
    {
        qsizetype start; // the texts back to back in m_bytes
        int sizes[ColumnCount];
        int marker;
    };
    QString text(const Stored &row, int column) const;
    QByteArrayView bytes(const Stored &row, int column) const;

    QByteArray m_bytes;
    std::vector<Stored> m_rows;
    int m_shown = 0;
};
