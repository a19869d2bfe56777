#pragma once

#include <QLineF>
#include <QPointF>

// One drawn event of the Local Area Graph: the segment that reaches it and the dot on it.
struct GraphMark
{
    QLineF segment;
    QPointF dot;
};
