#include "features/notes/map/qml/constellation_links_painter_node.h"

#include <QPainter>
#include <QPolygonF>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>

namespace corvella {

ConstellationLinksPainterNode::ConstellationLinksPainterNode(QQuickWindow *window)
    : m_window(window)
{
}

void ConstellationLinksPainterNode::setBands(const QList<ConstellationLinkBand> &bands)
{
    m_bands = bands;
    m_bounds = {};
    m_bandBounds.clear();
    m_bandBounds.reserve(bands.size());
    for (const ConstellationLinkBand &band : bands) {
        const QPolygonF corners({band.from + band.side, band.from - band.side, band.to - band.side,
            band.to + band.side});
        m_bandBounds.append(corners.boundingRect());
        m_bounds |= m_bandBounds.constLast();
    }
    // A pixel of room for the antialiased edges, so the software renderer repaints all of them.
    if (!m_bounds.isEmpty())
        m_bounds.adjust(-1, -1, 1, 1);
    markDirty(QSGNode::DirtyMaterial);
}

void ConstellationLinksPainterNode::render(const RenderState *state)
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
    painter->setPen(Qt::NoPen);
    // Zoomed in, most bands lie outside what is painted; the painter would still walk each one's edges. The
    // area is widened by the antialiased edge and the clip's rounding, so every band that touches it is drawn.
    const QTransform toDevice = painter->combinedTransform();
    QRectF shown = toDevice.inverted().mapRect(QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        shown &= painter->clipBoundingRect();
    const double room = 2 / std::max(1e-6, std::sqrt(std::abs(toDevice.determinant())));
    shown.adjust(-room, -room, room, room);
    for (qsizetype i = 0; i < m_bands.size(); ++i) {
        if (!m_bandBounds.at(i).intersects(shown))
            continue;
        const ConstellationLinkBand &band = m_bands.at(i);
        painter->setBrush(band.color);
        painter->drawPolygon(QPolygonF({band.from + band.side, band.from - band.side, band.to - band.side,
            band.to + band.side}));
    }
    painter->restore();
}

QSGRenderNode::StateFlags ConstellationLinksPainterNode::changedStates() const
{
    return {};
}

QSGRenderNode::RenderingFlags ConstellationLinksPainterNode::flags() const
{
    return BoundedRectRendering;
}

QRectF ConstellationLinksPainterNode::rect() const
{
    return m_bounds;
}

} // namespace corvella
