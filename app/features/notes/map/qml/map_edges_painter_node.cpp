#include "features/notes/map/qml/map_edges_painter_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

namespace corvella {

MapEdgesPainterNode::MapEdgesPainterNode(QQuickWindow *window)
    : m_window(window)
{
}

void MapEdgesPainterNode::setStrokes(const QList<MapEdgeStrokes> &strokes)
{
    m_strokes = strokes;
    m_bounds = {};
    for (const MapEdgeStrokes &set : strokes) {
        for (const QRectF &bounds : set.bounds)
            m_bounds |= bounds;
    }
    markDirty(QSGNode::DirtyMaterial);
}

void MapEdgesPainterNode::render(const RenderState *state)
{
    QSGRendererInterface *renderer = m_window->rendererInterface();
    auto *painter =
        static_cast<QPainter *>(renderer->getResource(m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    painter->save();
    const QRegion *clip = state->clipRegion();
    // The clip is in window coordinates, so it goes on before the item's transform.
    if (clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    // The painted area in the item's units, widened by the antialiased edge and the clip's rounding, so that
    // every link that touches it is stroked.
    const QTransform toDevice = painter->combinedTransform();
    QRectF shown = toDevice.inverted().mapRect(QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        shown &= painter->clipBoundingRect();
    const double room = 2 / std::max(1e-6, std::sqrt(std::abs(toDevice.determinant())));
    shown.adjust(-room, -room, room, room);
    for (const MapEdgeStrokes &set : std::as_const(m_strokes)) {
        QPainterPath inSight;
        for (qsizetype i = 0; i < set.curves.size(); ++i) {
            if (set.bounds.at(i).intersects(shown))
                inSight.addPath(set.curves.at(i));
        }
        if (inSight.isEmpty())
            continue;
        painter->setPen(set.pen);
        painter->drawPath(inSight);
    }
    painter->restore();
}

QSGRenderNode::StateFlags MapEdgesPainterNode::changedStates() const
{
    return {};
}

QSGRenderNode::RenderingFlags MapEdgesPainterNode::flags() const
{
    return BoundedRectRendering;
}

QRectF MapEdgesPainterNode::rect() const
{
    return m_bounds;
}

} // namespace corvella
