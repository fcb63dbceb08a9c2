/*
 * Turns a model of linked notes into card positions, edge ends and a total size. Each cluster is
 * laid out alone by a force simulation around its own origin, then reduced to a frame of offsets,
 * and the frames are packed in rows, largest cluster first. Notes without links fill a grid below
 * them. The simulation works on card centres, while everything from frameOf onwards works on
 * top-left corners.
 */
#include "domain/note_maps/constellation_layout.h"

#include "domain/note_maps/mulberry32.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr double kTiny = 0.000001;

// The geometric mean of the average card width and height, each with the gap added. For 200 by 100
// cards and a gap of 20 it is sqrt(220 * 120), about 162. The division needs at least one node.
double idealDistance(const QList<ConstellationNodePlace> &nodes, const ConstellationGaps &gaps)
{
    double width = 0;
    double height = 0;
    for (const ConstellationNodePlace &node : nodes) {
        width += node.w;
        height += node.h;
    }
    const double n = double(nodes.size());
    return std::max(1.0, std::sqrt((width / n + gaps.nodeGap) * (height / n + gaps.nodeGap)));
}

// Places the cards on a rough ring. The seed depends only on the number of cards, so a cluster
// starts the same way each time; changing the count or order of the draws changes the resulting
// layouts. Draws between 0 and 1 turn a card by up to 0.2 radians and scale its radius between
// 0.85 and 1.15.
void scatter(QList<ConstellationNodePlace> &nodes, double k)
{
    const qsizetype n = nodes.size();
    const std::uint32_t seed = std::uint32_t(std::uint64_t(n) * 2654435761u + 1013904223u);
    Mulberry32 random(seed);
    const double radius = std::max(1.0, std::sqrt(double(n)) * k * 0.5);
    for (qsizetype i = 0; i < n; ++i) {
        const double r1 = random.next();
        const double r2 = random.next();
        const double r3 = random.next();
        const double angle = double(i) * 2 * M_PI / double(n) + (r1 - 0.5) * 0.4;
        nodes[i].x = std::cos(angle) * radius * (0.85 + 0.3 * r2);
        nodes[i].y = std::sin(angle) * radius * (0.85 + 0.3 * r3);
    }
}

// Each pair of cards repels with k * k / d and each link attracts with d * d / k, so the two
// forces of a linked pair balance at distance k. Forces are summed over the unmoved positions
// first and applied afterwards.
void relaxStep(QList<ConstellationNodePlace> &nodes, const QList<std::pair<int, int>> &links, double k, double cooling)
{
    const qsizetype n = nodes.size();
    QList<QPointF> force(n);
    for (qsizetype j = 0; j < n; ++j) {
        for (qsizetype m = j + 1; m < n; ++m) {
            double dx = nodes.at(j).x - nodes.at(m).x;
            double dy = nodes.at(j).y - nodes.at(m).y;
            double d = std::hypot(dx, dy);
            // Coinciding centres have no direction to push in, so the parity of the indexes picks
            // one: 0 and 1 give (0.5, -0.5).
            if (d < kTiny) {
                dx = j % 2 ? -0.5 : 0.5;
                dy = m % 2 ? -0.5 : 0.5;
                d = std::hypot(dx, dy);
            }
            const QPointF push = QPointF(dx, dy) / d * (k * k / d);
            force[j] += push;
            force[m] -= push;
        }
    }
    for (const auto &[j, m] : links) {
        const double dx = nodes.at(j).x - nodes.at(m).x;
        const double dy = nodes.at(j).y - nodes.at(m).y;
        const double d = std::max(kTiny, std::hypot(dx, dy));
        const QPointF pull = QPointF(dx, dy) / d * (d * d / k);
        force[j] -= pull;
        force[m] += pull;
    }
    // The longest move in one step. With k at 160 it shrinks from 48.3 at full cooling factor to
    // 0.3 at zero, so late steps only fine-tune.
    const double cap = 0.3 * k * cooling + 0.3;
    for (qsizetype i = 0; i < n; ++i) {
        const double f = std::hypot(force.at(i).x(), force.at(i).y());
        // A force this small has no usable direction, and dividing by it could mean dividing by
        // zero.
        if (f < 0.000000001)
            continue;
        const double step = std::min(f, cap);
        nodes[i].x += force.at(i).x() / f * step;
        nodes[i].y += force.at(i).y() / f * step;
    }
}

struct Packing
{
    double width = 0;
    double bottom = 0;
};

// Fills rows from left to right and wraps at a limit never narrower than the widest frame. Two 100
// by 100 frames with a gap of 20 give an area of 28800 and a limit of about 215; the second would
// end at 220, so it starts a new row at y 120.
Packing packFrames(const QList<ConstellationFrame> &frames, const ConstellationGaps &gaps, ConstellationLayout &layout)
{
    double area = 0;
    double widest = 0;
    for (const ConstellationFrame &frame : frames) {
        area += (frame.w + gaps.clusterGap) * (frame.h + gaps.clusterGap);
        widest = std::max(widest, frame.w);
    }
    const double limit = std::max(widest, std::sqrt(1.6 * std::max(1.0, area)));
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    Packing packed;
    for (const ConstellationFrame &frame : frames) {
        // The test on x keeps a frame at the start of a row from wrapping again and leaving an
        // empty row.
        if (x > 0 && x + frame.w > limit) {
            x = 0;
            y += rowHeight + gaps.clusterGap;
            rowHeight = 0;
        }
        for (auto it = frame.place.cbegin(); it != frame.place.cend(); ++it)
            layout.positions.insert(it.key(), it.value() + QPointF(x, y));
        rowHeight = std::max(rowHeight, frame.h);
        x += frame.w + gaps.clusterGap;
        packed.width = std::max(packed.width, x - gaps.clusterGap);
    }
    packed.bottom = frames.isEmpty() ? 0 : y + rowHeight;
    return packed;
}

// The unlinked notes in a grid below the clusters; each row steps down by its own tallest card.
void placeUnlinked(const QList<std::pair<QString, QSizeF>> &cards, const ConstellationGaps &gaps, Packing &packed,
    ConstellationLayout &layout)
{
    if (cards.isEmpty())
        return;
    const double top = packed.bottom > 0 ? packed.bottom + 2 * gaps.clusterGap : 0;
    double cellWidth = kConstellationCardWidth;
    double tallest = kConstellationCardHeight;
    for (const auto &[id, size] : cards) {
        cellWidth = std::max(cellWidth, size.width());
        tallest = std::max(tallest, size.height());
    }
    cellWidth += gaps.cardGap;
    const double grid = std::max(packed.width,
        std::sqrt(double(cards.size()) * cellWidth * (tallest + gaps.cardGap) * 1.6));
    // The last column needs no gap after it, hence the added cardGap: cards 200 wide with a gap of
    // 20 fit three columns into 640.
    const int columns = std::max(1, int(std::floor((grid + gaps.cardGap) / cellWidth)));
    double rowTop = top;
    double rowTallest = 0;
    for (qsizetype k = 0; k < cards.size(); ++k) {
        const int column = int(k % columns);
        if (column == 0 && k > 0) {
            rowTop += rowTallest + gaps.cardGap;
            rowTallest = 0;
        }
        const QSizeF size = cards.at(k).second;
        rowTallest = std::max(rowTallest, size.height());
        const QPointF at(column * cellWidth, rowTop);
        layout.positions.insert(cards.at(k).first, at);
        packed.width = std::max(packed.width, at.x() + size.width());
        packed.bottom = std::max(packed.bottom, at.y() + size.height());
    }
}

} // namespace

// Each step visits every pair, over 7000 of them above 120 cards, so larger clusters get half the
// steps.
int relaxIterations(qsizetype n)
{
    return n <= 120 ? 240 : 120;
}

// The sizes run parallel to ids, and links hold indexes into ids.
QList<ConstellationNodePlace> relaxCluster(const QStringList &ids, const QList<std::pair<int, int>> &links,
    const QList<QSizeF> &sizes, const ConstellationGaps &gaps)
{
    QList<ConstellationNodePlace> nodes;
    for (qsizetype i = 0; i < ids.size(); ++i)
        nodes.append({ids.at(i), 0, 0, sizes.at(i).width(), sizes.at(i).height()});
    if (nodes.size() <= 1)
        return nodes;
    const double k = idealDistance(nodes, gaps);
    // Two cards need no simulation: they sit side by side with exactly nodeGap between their
    // edges. Widths 200 and 100 with a gap of 20 give centres at -110 and 60, so the edges face
    // each other at -10 and 10.
    if (nodes.size() == 2) {
        nodes[0].x = -(nodes.at(0).w + gaps.nodeGap) / 2;
        nodes[1].x = (nodes.at(1).w + gaps.nodeGap) / 2;
        return nodes;
    }
    scatter(nodes, k);
    const int iterations = relaxIterations(nodes.size());
    for (int i = 0; i < iterations; ++i) {
        const double t = double(i) / iterations;
        relaxStep(nodes, links, k, std::pow(1 - t, 1.5));
        // Cards may pass through each other during the first third, so that links can untangle
        // them before overlaps are pushed apart.
        if (t > 0.33)
            separateCards(nodes, gaps.cardGap);
    }
    // Parting one pair can push a card into another, so the check is repeated with no forces
    // pulling the cards back.
    for (int pass = 0; pass < 12; ++pass)
        separateCards(nodes, gaps.cardGap);
    return nodes;
}

void separateCards(QList<ConstellationNodePlace> &nodes, double pad)
{
    for (qsizetype j = 0; j < nodes.size(); ++j) {
        for (qsizetype m = j + 1; m < nodes.size(); ++m) {
            ConstellationNodePlace &a = nodes[j];
            ConstellationNodePlace &b = nodes[m];
            const double reachX = (a.w + b.w) / 2 + pad;
            const double reachY = (a.h + b.h) / 2 + pad;
            const double ox = reachX - std::abs(a.x - b.x);
            const double oy = reachY - std::abs(a.y - b.y);
            if (!(ox > 0 && oy > 0))
                continue;
            // Moves the pair along the axis where the overlap is smaller relative to its reach,
            // half each. With reaches of 220 and 120 and centres 20 and 90 apart, the overlaps are
            // 200 and 30, so each card moves 15 vertically.
            if (ox / reachX >= oy / reachY) {
                // Equal centres still part, because a tie sends a to the lower coordinate and b to
                // the higher.
                const double away = a.y > b.y ? oy / 2 : -oy / 2;
                a.y += away;
                b.y -= away;
            } else {
                const double away = a.x > b.x ? ox / 2 : -ox / 2;
                a.x += away;
                b.x -= away;
            }
        }
    }
}

// Shifts the cluster so that its bounding box starts at (0, 0), and turns each centre into a
// top-left corner.
ConstellationFrame frameOf(const QList<ConstellationNodePlace> &nodes)
{
    ConstellationFrame frame;
    if (nodes.isEmpty())
        return frame;
    double left = nodes.first().x - nodes.first().w / 2;
    double top = nodes.first().y - nodes.first().h / 2;
    double right = nodes.first().x + nodes.first().w / 2;
    double bottom = nodes.first().y + nodes.first().h / 2;
    for (const ConstellationNodePlace &node : nodes) {
        left = std::min(left, node.x - node.w / 2);
        top = std::min(top, node.y - node.h / 2);
        right = std::max(right, node.x + node.w / 2);
        bottom = std::max(bottom, node.y + node.h / 2);
    }
    frame.w = std::max(1.0, right - left);
    frame.h = std::max(1.0, bottom - top);
    for (const ConstellationNodePlace &node : nodes)
        frame.place.insert(node.id, QPointF(node.x - node.w / 2 - left, node.y - node.h / 2 - top));
    return frame;
}

ConstellationLayout layoutConstellation(const ConstellationGaps &gaps, const ConstellationModel &model,
    const std::function<std::optional<QSizeF>(const QString &)> &sizeOf)
{
    // The same id is asked for again when edges are placed, so sizeOf must keep its answers during
    // one layout, or edge ends would miss the card centres.
    const auto cardSize = [&sizeOf](const QString &id) {
        return sizeOf(id).value_or(QSizeF(kConstellationCardWidth, kConstellationCardHeight));
    };
    QMap<int, QStringList> members;
    QHash<QString, int> clusterOf;
    QList<std::pair<QString, QSizeF>> unlinked;
    for (const ConstellationNode &node : model.nodes) {
        // A node with links but a negative cluster joins neither group, gets no position, and its
        // edges are skipped below.
        if (node.degree > 0 && node.cluster >= 0) {
            members[node.cluster].append(node.id);
            clusterOf.insert(node.id, node.cluster);
        } else if (node.degree == 0) {
            unlinked.append({node.id, cardSize(node.id)});
        }
    }
    QList<int> clusters = members.keys();
    // Clusters of equal size stay in ascending number, since the map's keys come sorted and the
    // sort is stable.
    std::stable_sort(clusters.begin(), clusters.end(), [&members](int x, int y) {
        return members.value(x).size() > members.value(y).size();
    });
    QList<ConstellationFrame> frames;
    for (int cluster : std::as_const(clusters)) {
        const QStringList &ids = members.value(cluster);
        QList<std::pair<int, int>> pairs;
        for (const ConstellationEdge &edge : model.edges) {
            // Only end a is checked, so the model must keep both ends in one cluster; otherwise
            // indexOf gives -1, which relaxStep would use as an index.
            if (clusterOf.value(edge.a, -1) == cluster)
                pairs.append({int(ids.indexOf(edge.a)), int(ids.indexOf(edge.b))});
        }
        QList<QSizeF> sizes;
        for (const QString &id : ids)
            sizes.append(cardSize(id));
        frames.append(frameOf(relaxCluster(ids, pairs, sizes, gaps)));
    }
    ConstellationLayout layout;
    // Packing has to come first, because the grid takes its top and its minimum width from the
    // packed clusters.
    Packing packed = packFrames(frames, gaps, layout);
    placeUnlinked(unlinked, gaps, packed, layout);
    for (const ConstellationEdge &edge : model.edges) {
        const auto a = layout.positions.constFind(edge.a);
        const auto b = layout.positions.constFind(edge.b);
        if (a == layout.positions.constEnd() || b == layout.positions.constEnd())
            continue;
        const QSizeF sa = cardSize(edge.a);
        const QSizeF sb = cardSize(edge.b);
        layout.edges.append({edge.key, *a + QPointF(sa.width() / 2, sa.height() / 2),
                             *b + QPointF(sb.width() / 2, sb.height() / 2), edge.strength});
    }
    layout.size = QSizeF(std::max(1.0, packed.width), std::max(1.0, packed.bottom));
    return layout;
}

} // namespace corvella
