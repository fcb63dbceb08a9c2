/*
 * Derives every node and curve of the still mind map from the card width; heights are fixed, and
 * only the horizontal middle moves.
 */
#include "features/tour/tour_map_geometry.h"

namespace corvella {

namespace {

TourMapBranch branchFrom(QPointF centre, QPointF point, QList<QPointF> leafOffsets)
{
    const double middle = (centre.y() + point.y()) / 2;
    TourMapBranch branch{point, QPointF(centre.x(), middle), QPointF(point.x(), middle), {}};
    for (const QPointF &offset : leafOffsets)
        branch.leaves.append(point + offset);
    return branch;
}

} // namespace

TourMapGeometry tourMapGeometry(double cardWidth)
{
    const double mid = cardWidth / 2;
    // At width 320 mid is 160: the upper points stand at x 68 and 252, the lowest leaves at 74 and
    // 246.
    const QPointF centre(mid, 154);
    return {centre,
            {
                branchFrom(centre, QPointF(mid - 92, 80), {QPointF(-34, -40), QPointF(40, -40)}),
                branchFrom(centre, QPointF(mid + 92, 80), {QPointF(-40, -40), QPointF(34, -40)}),
                branchFrom(centre, QPointF(mid, 232), {QPointF(-86, 40), QPointF(86, 40)}),
            }};
}

} // namespace corvella
