#pragma once

#include "core/graph/GraphMark.h"

#include <QVector>
#include <QWidget>

// The drawing area of the Local Area Graph: paints the chain of segments and dots it is given.
class LocalGraphPaper : public QWidget
{
    Q_OBJECT
public:
    explicit LocalGraphPaper(QWidget *parent = nullptr);

    void setMarks(const QVector<GraphMark> &marks);
    const QVector<GraphMark> &marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<GraphMark> m_marks;
};
