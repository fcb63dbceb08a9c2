/*
 * Draws the branches from geometry worked out anew on each paint; the colour list is the only
 * state kept. A change of colours or of width asks for a repaint.
 */
#include "features/tour/qml/branch_painter.h"

#include "features/tour/tour_map_geometry.h"

#include <QPainter>
#include <QPainterPath>

namespace corvella {

BranchPainter::BranchPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The geometry takes nothing but the width, so a new width moves every line.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
}

void BranchPainter::setColours(const QList<QColor> &colours)
{
    if (colours == m_colours)
        return;
    m_colours = colours;
    emit coloursChanged();
    update();
}

void BranchPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const TourMapGeometry map = tourMapGeometry(width());
    for (qsizetype index = 0; index < map.branches.size(); ++index) {
        const TourMapBranch &branch = map.branches[index];
        // A missing colour falls back to gray: with two colours and three branches, the branch at
        // index 2 is gray.
        const QColor colour = m_colours.value(index, QColor(Qt::gray));

        QColor curveColour = colour;
        // Replaces whatever alpha the given colour had.
        curveColour.setAlphaF(0.55f);
        QPainterPath curve(map.centre);
        curve.cubicTo(branch.control1, branch.control2, branch.point);
        painter->setPen(QPen(curveColour, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(curve);

        QColor leafColour = colour;
        leafColour.setAlphaF(0.40f);
        painter->setPen(QPen(leafColour, 1.5, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF &leaf : branch.leaves)
            painter->drawLine(branch.point, leaf);
    }
}

} // namespace corvella
