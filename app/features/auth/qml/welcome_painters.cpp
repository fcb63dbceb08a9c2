/*
 * Draws the logo as four coloured arcs on one ring plus a blue bar from the centre to the right,
 * with every size taken from the item's width and height so that it scales.
 */
#include "features/auth/qml/welcome_painters.h"

#include <QPainter>
#include <QHash>
#include <QPainterPath>

#include <cmath>

namespace corvella {

namespace {

// Radians clockwise from 3 o'clock, as the logo's arcs are given, to QPainter's sixteenths of a degree
// counter-clockwise.
int qtAngle(double radians)
{
    // The sign flips because the two systems turn in opposite directions: 0.8 radians is about
    // 45.84 degrees and becomes -733.
    return int(std::lround(-radians * 180.0 / M_PI * 16.0));
}

} // namespace

GoogleLogo::GoogleLogo(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GoogleLogo::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const QPointF c(w / 2, h / 2);
    const double r = 0.45 * w;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    struct Arc
    {
        const char *color;
        double start;
        double sweep;
    };
    const Arc arcs[] = {
        {"#4285F4", -0.5, 1.3},
        {"#34A853", 0.8, 1.3},
        {"#FBBC05", 2.1, 1.0},
        {"#EA4335", 3.1, 1.5},
    };
    for (const Arc &arc : arcs) {
        QPen pen{QColor(QLatin1String(arc.color))};
        pen.setWidthF(0.18 * w);
        // Each arc starts where the previous one ends, for example -0.5 + 1.3 = 0.8. Flat ends
        // keep a colour from running into its neighbour or into the gap left after 4.6.
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawArc(ring, qtAngle(arc.start), qtAngle(arc.sweep));
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#4285F4")));
    painter->drawRect(QRectF(c.x() - 0.02 * w, c.y() - 0.09 * h, 0.5 * w, 0.18 * h));
}

} // namespace corvella
