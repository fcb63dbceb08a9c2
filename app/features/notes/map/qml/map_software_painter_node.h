#pragma once

#include <QRectF>
#include <QSGRenderNode>

class QPainter;
class QQuickWindow;

namespace corvella {

// A node the maps draw with the software scene graph's painter, in the item's coordinates. It sets the painter
// up (the clip, the item's transform and opacity, antialiasing) and gives `paint` the area being painted, so that
// a zoomed-in frame skips what lies outside it cheaply.
class MapSoftwarePainterNode : public QSGRenderNode
{
public:
    explicit MapSoftwarePainterNode(QQuickWindow *window);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

protected:
    // What the node may draw into, in the item's units; the renderer repaints no more than this.
    void setBounds(const QRectF &bounds);
    // `shown` is the painted area in the item's units, widened by the antialiased edge and the clip's rounding,
    // so that whatever touches it is drawn.
    virtual void paint(QPainter &painter, const QRectF &shown) = 0;

private:
    QQuickWindow *m_window;
    QRectF m_bounds;
};

} // namespace corvella
