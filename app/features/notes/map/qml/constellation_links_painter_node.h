#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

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
class ConstellationLinksPainterNode : public QSGRenderNode
{
public:
    explicit ConstellationLinksPainterNode(QQuickWindow *window);

    void setBands(const QList<ConstellationLinkBand> &bands);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    QQuickWindow *m_window;
    QList<ConstellationLinkBand> m_bands;
    // Each band's bounding box beside it, so a frame that shows part of the world skips the rest cheaply.
    QList<QRectF> m_bandBounds;
    QRectF m_bounds;
};

} // namespace corvella
