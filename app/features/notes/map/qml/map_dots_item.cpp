/*
 * Draws a grid of dots from the item's own width and height, in a colour whose change asks for a
 * repaint.
 */
#include "features/notes/map/qml/map_dots_item.h"

#include <QPainter>

namespace corvella {

MapDotsItem::MapDotsItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MapDotsItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void MapDotsItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    // The bounds are strict: a height of 60 gives rows at 12 and 36, and one of 12 gives none.
    for (double y = 12; y < height(); y += 24) {
        for (double x = 12; x < width(); x += 24)
            painter->drawEllipse(QPointF(x, y), 1.2, 1.2);
    }
}

} // namespace corvella
