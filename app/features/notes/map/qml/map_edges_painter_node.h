#pragma once

#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include "features/notes/map/qml/map_software_painter_node.h"

namespace corvella {

// A set of curves stroked with one pen, each with its bounds (the pen's width included) beside it.
struct MapEdgeStrokes
{
    QPen pen;
    QList<QPainterPath> curves;
    QList<QRectF> bounds;
};

// The mind map's links for the software scene graph. A Shape there strokes its whole path on every frame, so a
// zoomed-in frame paid for every link of the map; this node strokes only the links that touch the painted area.
// Those of one set are stroked as one path, so where links meet they are drawn once, as the Shape drew them.
class MapEdgesPainterNode : public MapSoftwarePainterNode
{
public:
    using MapSoftwarePainterNode::MapSoftwarePainterNode;

    // In drawing order: a later set is stroked over an earlier one.
    void setStrokes(const QList<MapEdgeStrokes> &strokes);

protected:
    void paint(QPainter &painter, const QRectF &shown) override;

private:
    QList<MapEdgeStrokes> m_strokes;
};

} // namespace corvella
