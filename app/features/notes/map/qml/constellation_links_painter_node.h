#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include "features/notes/map/qml/map_software_painter_node.h"

namespace corvella {

// One link as drawn: a straight band from `from` to `to`, `side` half its width across it.
struct ConstellationLinkBand
{
    QPointF from;
    QPointF to;
    QPointF side;
    QColor color;
};

// The links for the software scene graph, which skips vertex-coloured geometry: the same bands filled with a
// painter, in the item's coordinates, so a machine without a GPU shows the same links.
class ConstellationLinksPainterNode : public MapSoftwarePainterNode
{
public:
    using MapSoftwarePainterNode::MapSoftwarePainterNode;

    void setBands(const QList<ConstellationLinkBand> &bands);

protected:
    void paint(QPainter &painter, const QRectF &shown) override;

private:
    QList<ConstellationLinkBand> m_bands;
    // Each band's bounding box beside it, so a frame that shows part of the world skips the rest cheaply.
    QList<QRectF> m_bandBounds;
};

} // namespace corvella
