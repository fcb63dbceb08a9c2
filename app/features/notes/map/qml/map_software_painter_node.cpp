/*
 * Prepares the window's QPainter for a subclass and hands its paint the visible area in the item's
 * units, restoring the painter afterwards. The bounds given to setBounds are what rect reports to
 * the renderer, so a subclass must set them again when its drawing grows.
 */
#include "features/notes/map/qml/map_software_painter_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>

namespace corvella {

MapSoftwarePainterNode::MapSoftwarePainterNode(QQuickWindow *window)
    : m_window(window)
{
}

void MapSoftwarePainterNode::setBounds(const QRectF &bounds)
{
    m_bounds = bounds;
    markDirty(QSGNode::DirtyMaterial);
}

void MapSoftwarePainterNode::render(const RenderState *state)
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
    const QTransform toDevice = painter->combinedTransform();
    QRectF shown = toDevice.inverted().mapRect(QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        shown &= painter->clipBoundingRect();
    // The root of the determinant is the transform's mean scale, so room is 2 device units in the
    // item's units: 4 at a scale of 0.5. The floor avoids dividing by zero when the transform is
    // collapsed.
    const double room = 2 / std::max(1e-6, std::sqrt(std::abs(toDevice.determinant())));
    shown.adjust(-room, -room, room, room);
    paint(*painter, shown);
    painter->restore();
}

QSGRenderNode::StateFlags MapSoftwarePainterNode::changedStates() const
{
    return {};
}

QSGRenderNode::RenderingFlags MapSoftwarePainterNode::flags() const
{
    // A promise to the renderer that nothing is drawn outside rect.
    return BoundedRectRendering;
}

QRectF MapSoftwarePainterNode::rect() const
{
    return m_bounds;
}

} // namespace corvella
