/*
 * Paints the donut by turning the segments' shares into arcs with donutArcs and stroking each one
 * with a thick pen in its colour.
 */
#include "features/who_spoke/qml/donut_painter.h"

#include "domain/who_spoke/who_spoke_figures.h"

#include <QPainter>
#include <QPen>

#include <numbers>

namespace corvella {

DonutPainter::DonutPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DonutPainter::setSegments(const QVariantList &segments)
{
    if (m_segments == segments)
        return;
    m_segments = segments;
    emit segmentsChanged();
    update();
}

void DonutPainter::paint(QPainter *painter)
{
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    const double stroke = side * 0.14;
    // The pen is centred on the path, so the ring is inset by half a stroke: a side of 100 gives a
    // stroke of 14 and a square of 86 at 7, whose outer edge just reaches 0 and 100.
    const QRectF ring(stroke / 2, stroke / 2, side - stroke, side - stroke);
    QList<double> shares;
    for (const QVariant &segment : m_segments)
        shares.append(segment.toMap().value(QStringLiteral("share")).toDouble());
    const QList<DonutArc> arcs = donutArcs(shares);
    painter->setRenderHint(QPainter::Antialiasing);
    // QPainter counts sixteenths of a degree, anticlockwise: a clockwise sweep from an angle below the x axis is
    // a negative one from its negation.
    constexpr double sixteenths = 16 * 180 / std::numbers::pi;
    for (qsizetype i = 0; i < arcs.size(); ++i) {
        // Arc i takes its colour from segment i; an arc with nothing to sweep is skipped without
        // shifting the others.
        if (arcs.at(i).sweep <= 0)
            continue;
        QPen pen(m_segments.at(i).toMap().value(QStringLiteral("colour")).value<QColor>());
        pen.setWidthF(stroke);
        // Round or square caps would reach past the sweep and fill the gaps between segments.
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawArc(ring, int(std::lround(-arcs.at(i).start * sixteenths)), int(std::lround(-arcs.at(i).sweep * sixteenths)));
    }
}

} // namespace corvella
