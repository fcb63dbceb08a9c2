/*
 * Keeps sets of curves and, for each set, strokes one path joined from the curves whose bounds
 * touch the painted area. Curves and bounds are looked up by the same index, so both lists must be
 * equally long.
 */
#include "features/notes/map/qml/map_edges_painter_node.h"

#include <QPainter>

namespace corvella {

void MapEdgesPainterNode::setStrokes(const QList<MapEdgeStrokes> &strokes)
{
    m_strokes = strokes;
    QRectF all;
    for (const MapEdgeStrokes &set : strokes) {
        for (const QRectF &bounds : set.bounds)
            all |= bounds;
    }
    setBounds(all);
}

void MapEdgesPainterNode::paint(QPainter &painter, const QRectF &shown)
{
    painter.setBrush(Qt::NoBrush);
    for (const MapEdgeStrokes &set : std::as_const(m_strokes)) {
        QPainterPath inSight;
        for (qsizetype i = 0; i < set.curves.size(); ++i) {
            // A level curve passes only because its bounds include the pen's width: intersects is
            // false for a rectangle without height.
            if (set.bounds.at(i).intersects(shown))
                inSight.addPath(set.curves.at(i));
        }
        if (inSight.isEmpty())
            continue;
        painter.setPen(set.pen);
        painter.drawPath(inSight);
    }
}

} // namespace corvella
