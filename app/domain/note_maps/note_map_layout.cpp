/*
 * Turns a mind map model into box positions, links and a total extent. Each hub is first measured
 * together with the leaves it shows, which gives the height of its block; the blocks are then
 * shared out between the right and left side. A LayoutRun stacks each side around the middle of
 * the root at y = 0, where left-hand boxes have negative x, and finish() moves the whole drawing
 * so that nothing lies below 0. The size callback is asked more than once for the same leaf, so it
 * must give the same answer throughout a layout.
 */
#include "domain/note_maps/note_map_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvella {

namespace {

constexpr double kMinimumBulge = 18;

// One hub with the leaves it shows and the height of its block.
struct PlacedBranch
{
    // Points into the caller's model, as the leaves do, so the model must outlive the placement.
    const MapBranch *branch = nullptr;
    QList<const MapLeaf *> leaves;
    QSizeF hub;
    double stack = 0;
    double block = 0;
};

class LayoutRun
{
public:
    LayoutRun(const MapGaps &gaps, const std::function<QSizeF(const QString &)> &sizeOf)
        : m_gaps(gaps)
        , m_sizeOf(sizeOf)
        , m_root(sizeOf(QStringLiteral("root")))
    {
    }

    void placeSide(const QList<PlacedBranch> &side, bool right);
    NoteMapLayout finish();

private:
    void placeBranch(const PlacedBranch &placed, double y0, double columnStart, double columnWidth, bool right);

    // Held by reference: the gaps and the callback must live until finish() has returned.
    const MapGaps &m_gaps;
    const std::function<QSizeF(const QString &)> &m_sizeOf;
    QSizeF m_root;
    NoteMapLayout m_layout;
    QHash<QString, QSizeF> m_sizes;
    // Kept apart from the leaf links so that finish() can append them last.
    QList<MapEdge> m_rootEdges;
};

void LayoutRun::placeSide(const QList<PlacedBranch> &side, bool right)
{
    if (side.isEmpty())
        return;
    double widest = 0;
    double height = m_gaps.hubGap * double(side.size() - 1);
    for (const PlacedBranch &placed : side) {
        widest = std::max(widest, placed.hub.width());
        height += placed.block;
    }
    // The hub column's left edge: beyond the root on the right, ending short of x = 0 on the left.
    const double columnStart = right ? m_root.width() + m_gaps.columnGap : -m_gaps.columnGap - widest;
    // Centres the stack on the root's middle. Blocks of 40 and 60 with a gap of 26 take 126, so
    // they start at -63 and 3 and end at 63.
    double y0 = -height / 2;
    for (const PlacedBranch &placed : side) {
        placeBranch(placed, y0, columnStart, widest, right);
        y0 += placed.block + m_gaps.hubGap;
    }
}

void LayoutRun::placeBranch(const PlacedBranch &placed, double y0, double columnStart, double columnWidth, bool right)
{
    const QString &hubId = placed.branch->id;
    const QSizeF hub = placed.hub;
    // Hubs of different widths line up on the edge that faces the root: their left edges on the
    // right side, their right edges at -columnGap on the left side.
    const double hubX = right ? columnStart : columnStart + columnWidth - hub.width();
    const double hubY = y0 + (placed.block - hub.height()) / 2;
    m_layout.positions.insert(hubId, QPointF(hubX, hubY));
    m_sizes.insert(hubId, hub);
    const double hubMiddle = hubY + hub.height() / 2;
    const QPointF anchor(right ? hubX : hubX + hub.width(), hubMiddle);
    const QPointF rootSide(right ? m_root.width() : 0, 0);
    m_rootEdges.append(MapEdge{QStringLiteral("e:root:") + hubId, rootSide, anchor, true});

    const QPointF outer(right ? hubX + hub.width() : hubX, hubMiddle);
    // The near edge of the leaves, measured from the widest hub so that all leaves of a side line
    // up. On the left it is their right edge, hence the width taken off below.
    const double leafColumn = right ? columnStart + columnWidth + m_gaps.columnGap : columnStart - m_gaps.columnGap;
    // Centres the leaves when the hub is the taller one: a hub of 80 with a stack of 52 starts
    // them 14 below the top of the block.
    double y = y0 + (placed.block - placed.stack) / 2;
    for (const MapLeaf *leaf : placed.leaves) {
        const QString nodeId = leafNodeId(hubId, leaf->id);
        const QSizeF size = m_sizeOf(nodeId);
        const double x = right ? leafColumn : leafColumn - size.width();
        m_layout.positions.insert(nodeId, QPointF(x, y));
        m_sizes.insert(nodeId, size);
        const QPointF inner(right ? x : x + size.width(), y + size.height() / 2);
        m_layout.edges.append(MapEdge{QStringLiteral("e:") + nodeId, outer, inner, false});
        y += size.height() + m_gaps.leafGap;
    }
}

NoteMapLayout LayoutRun::finish()
{
    m_layout.positions.insert(QStringLiteral("root"), QPointF(0, -m_root.height() / 2));
    m_sizes.insert(QStringLiteral("root"), m_root);
    m_layout.edges += m_rootEdges;

    double minX = 0;
    double minY = 0;
    for (const QPointF &position : std::as_const(m_layout.positions)) {
        minX = std::min(minX, position.x());
        minY = std::min(minY, position.y());
    }
    // With only a folded left hub 100 wide and a gap of 56, the smallest x is -156, so the root
    // moves from x = 0 to 156. Links must move by the same amount or they would come off their
    // boxes.
    const QPointF shift(-minX, -minY);
    double width = 0;
    double height = 0;
    for (auto it = m_layout.positions.begin(); it != m_layout.positions.end(); ++it) {
        it.value() += shift;
        const QSizeF size = m_sizes.value(it.key());
        width = std::max(width, it.value().x() + size.width());
        height = std::max(height, it.value().y() + size.height());
    }
    for (MapEdge &edge : m_layout.edges) {
        edge.from += shift;
        edge.to += shift;
    }
    m_layout.size = QSizeF(width, height);
    return m_layout;
}

PlacedBranch placedBranch(const MapBranch &branch, const QSet<QString> &folded, const MapGaps &gaps,
    const std::function<QSizeF(const QString &)> &sizeOf)
{
    PlacedBranch placed;
    placed.branch = &branch;
    placed.hub = sizeOf(branch.id);
    if (!folded.contains(branch.id)) {
        for (const MapLeaf &leaf : branch.leaves)
            placed.leaves.append(&leaf);
    }
    // Adds one gap per leaf and takes the last one off again: two leaves of 20 with a gap of 12
    // give 64 - 12 = 52. A folded hub keeps a stack of 0.
    for (const MapLeaf *leaf : placed.leaves)
        placed.stack += sizeOf(leafNodeId(branch.id, leaf->id)).height() + gaps.leafGap;
    if (!placed.leaves.isEmpty())
        placed.stack -= gaps.leafGap;
    placed.block = std::max(placed.hub.height(), placed.stack);
    return placed;
}

} // namespace

QString leafNodeId(const QString &hubId, const QString &leafId)
{
    return hubId + QLatin1Char('/') + leafId;
}

NoteMapLayout layoutNoteMap(const QSet<QString> &folded, const MapGaps &gaps, const NoteMapModel &model, int sides,
    const std::function<QSizeF(const QString &)> &sizeOf)
{
    QList<PlacedBranch> placed;
    double total = 0;
    for (const MapBranch &branch : model.branches) {
        placed.append(placedBranch(branch, folded, gaps, sizeOf));
        total += placed.last().block;
    }
    // The first branches fill the right side up to half the total height, the rest go left; a comparison
    // with NaN fails and so sends the branch left.
    QList<PlacedBranch> right;
    QList<PlacedBranch> left;
    double before = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const PlacedBranch &branch = placed.at(i);
        // Compares the middle of a block with half the total. Three blocks of 40 have middles at
        // 20, 60 and 100 against 60, so two go right and one left. The first always goes right,
        // even when it is taller than all the others together.
        if (sides == 1 || i == 0 || before + branch.block / 2 <= total / 2)
            right.append(branch);
        else
            left.append(branch);
        before += branch.block;
    }
    LayoutRun run(gaps, sizeOf);
    run.placeSide(right, true);
    run.placeSide(left, false);
    return run.finish();
}

QPainterPath edgePath(const MapEdge &edge)
{
    const double half = (edge.to.x() - edge.from.x()) / 2;
    const double direction = half == 0 ? 1 : (half > 0 ? 1 : -1);
    // The sign makes the curve set off towards its target. From x = 100 to 120 half is 10, so the
    // reach is 18 and the control points lie at 118 and 102, past each other.
    const double reach = direction * std::max(kMinimumBulge, std::abs(half));
    QPainterPath path(edge.from);
    path.cubicTo(QPointF(edge.from.x() + reach, edge.from.y()), QPointF(edge.to.x() - reach, edge.to.y()), edge.to);
    return path;
}

} // namespace corvella
