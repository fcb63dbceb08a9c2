#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace corvella {

// One rounded bar of a level strip, as laid out for painting.
struct LevelBar
{
    QRectF rect;
    qreal radius = 0;
    QColor color;
};

// The colour with its opacity multiplied by the factor.
QColor scaledOpacity(const QColor &color, qreal factor);
// The foreground composited over the background (source-over), as one colour.
QColor alphaBlend(const QColor &foreground, const QColor &background);
// The colour between a and b at t (0..1), every channel mixed linearly.
QColor mixColors(const QColor &a, const QColor &b, qreal t);

// The standard ease-in (cubic 0.42, 0, 1, 1) and ease-out (cubic 0, 0, 0.58, 1) curves on 0..1.
qreal easeInCurve(qreal t);
qreal easeOutCurve(qreal t);

// Paints the bars as filled rounded rectangles, without outline.
void paintLevelBars(QPainter &painter, const QList<LevelBar> &bars);

} // namespace corvella
