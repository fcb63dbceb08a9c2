/*
 * Fits all the boxes into the item with one scale and offset, and paints the boxes, the marked
 * ones and the outline of the world in view through it. The fit is worked out anew from the boxes
 * for each paint and pointer event, so it follows a resize or new boxes without a cache. A press
 * or drag runs the same fit backwards to get the world point that go carries.
 */
#include "features/notes/map/qml/map_overview_item.h"

#include "domain/note_maps/map_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvella {

MapOverviewItem::MapOverviewItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // It draws all of them: any change repaints it.
    connect(this, &MapOverviewItem::boxesChanged, this, [this] { update(); });
    connect(this, &MapOverviewItem::viewChanged, this, [this] { update(); });
    connect(this, &MapOverviewItem::coloursChanged, this, [this] { update(); });
}

void MapOverviewItem::setBoxes(const QVariantList &boxes)
{
    m_boxes = boxes;
    emit boxesChanged();
}

void MapOverviewItem::setMarked(const QVariantList &marked)
{
    m_marked = marked;
    emit boxesChanged();
}

std::optional<MapOverviewItem::Fit> MapOverviewItem::fit() const
{
    QList<QRectF> rects;
    for (const QVariant &box : m_boxes)
        rects << box.toRectF();
    const std::optional<QRectF> bounds = boundsOf(rects);
    if (!bounds)
        return std::nullopt;
    const double w = width();
    const double h = height();
    // The tighter side sets the scale, and 0.9 leaves the margin. In a 200 × 100 item, bounds 1000
    // × 400 with left 100 and top 0 give min(0.2, 0.25) * 0.9 = 0.18 and the offset (-8, 14), so
    // the boxes span x from 10 to 190.
    const double scale = std::min(w / bounds->width(), h / bounds->height()) * 0.9;
    return Fit{scale, QPointF((w - bounds->width() * scale) / 2 - bounds->left() * scale,
                              (h - bounds->height() * scale) / 2 - bounds->top() * scale)};
}

QRectF MapOverviewItem::mapped(const Fit &fit, const QRectF &world) const
{
    return QRectF(fit.offset.x() + world.left() * fit.scale, fit.offset.y() + world.top() * fit.scale,
                  std::max(2.0, world.width() * fit.scale), std::max(2.0, world.height() * fit.scale));
}

std::optional<QPointF> MapOverviewItem::worldAt(QPointF point) const
{
    const std::optional<Fit> fitted = fit();
    if (!fitted)
        return std::nullopt;
    // The inverse of how mapped places a corner: subtract the offset first, then divide by the
    // scale.
    return (point - fitted->offset) / fitted->scale;
}

void MapOverviewItem::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), m_background);
    const std::optional<Fit> fitted = fit();
    if (!fitted)
        return;
    for (const QVariant &box : m_boxes)
        painter->fillRect(mapped(*fitted, box.toRectF()), m_boxColor);
    // Painted after the boxes so that the mark covers the plain colour. Marked rectangles take no
    // part in the fit.
    for (const QVariant &box : m_marked)
        painter->fillRect(mapped(*fitted, box.toRectF()), m_markColor);
    if (m_viewScale <= 0)
        return;
    const MapView view(m_viewScale, m_viewOffset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_frameColor, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(mapped(*fitted, view.visibleWorld(m_screenSize)));
}

void MapOverviewItem::mousePressEvent(QMouseEvent *event)
{
    if (const std::optional<QPointF> world = worldAt(event->position()))
        emit go(*world);
    // Accepted even without boxes: the item that accepts the press is the one that gets the moves
    // of the drag.
    event->accept();
}

void MapOverviewItem::mouseMoveEvent(QMouseEvent *event)
{
    if (const std::optional<QPointF> world = worldAt(event->position()))
        emit go(*world);
    event->accept();
}

} // namespace corvella
