/*
 * Draws a circular progress ring with QPainter. The setters drop values that change nothing;
 * otherwise they store the value, emit the one shared signal and schedule a repaint, so paint()
 * works from the stored members alone.
 */
#include "features/notes/player_bar/qml/ring_painter.h"

#include <QPainter>

#include <algorithm>

namespace corvella {

RingPainter::RingPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RingPainter::setProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // qFuzzyCompare compares relative to the values and fails next to 0, so both sides are shifted
    // by 1.
    if (qFuzzyCompare(1.0 + m_progress, 1.0 + progress))
        return;
    m_progress = progress;
    emit appearanceChanged();
    update();
}

void RingPainter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit appearanceChanged();
    update();
}

void RingPainter::setTrackColor(const QColor &color)
{
    if (m_track == color)
        return;
    m_track = color;
    emit appearanceChanged();
    update();
}

void RingPainter::paint(QPainter *painter)
{
    // The pen is centred on the outline, so half the stroke falls outside it: a 40 px item gets a
    // 37 px circle.
    const double inset = kStroke / 2.0;
    const double side = std::min(width(), height()) - 2 * inset;
    if (side <= 0)
        return;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_track, kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawEllipse(circle);
    if (m_progress <= 0)
        return;
    pen.setColor(m_color);
    painter->setPen(pen);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
    painter->drawArc(circle, 90 * 16, -int(m_progress * 360.0 * 16.0));
}

} // namespace corvella
