#include "gui/graph/LocalGraphPaper.h"

#include "core/graph/LocalAreaGraph.h"

#include <QPainter>

LocalGraphPaper::LocalGraphPaper(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Paper"));
    // The window colours of the desktop scheme.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void LocalGraphPaper::setMarks(const QVector<GraphMark> &marks)
{
    m_marks = marks;
    update();
}

void LocalGraphPaper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double diameter = qMin(LocalAreaGraph::DotBoxWidth, LocalAreaGraph::DotBoxHeight);
    // Segment k, then dot k: each dot lies over the segment that reaches it and under the next one.
    for (const GraphMark &mark : m_marks) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(mark.segment);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(mark.dot, diameter / 2, diameter / 2);
        painter.setBrush(Qt::NoBrush);
    }
}
