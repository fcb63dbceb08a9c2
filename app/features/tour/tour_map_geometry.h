#pragma once

#include <QList>
#include <QPointF>

namespace corvella {

// Where the nodes of the map story's still mind map sit on a card of the given width, and the curves that
// join them. Everything hangs from the card's centre line, so a narrower card keeps the same shape.
struct TourMapBranch
{
    QPointF point;
    // The two control points of the cubic curve from the centre: level with the middle height of the two ends.
    QPointF control1;
    QPointF control2;
    QList<QPointF> leaves;
};

struct TourMapGeometry
{
    QPointF centre;
    QList<TourMapBranch> branches;
};

TourMapGeometry tourMapGeometry(double cardWidth);

} // namespace corvella
