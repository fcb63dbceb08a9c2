// Placing the mind map: sides, columns, alignment, edges and the shift to non-negative coordinates.
#include "domain/note_maps/note_map_layout.h"

#include <QPainterPath>
#include <QTest>

#include <cmath>
#include <limits>

using namespace corvella;

namespace {

// Builds small mind maps, lays them out with fixed box sizes and checks the resulting positions,
// edges and total size. The helpers make the model and Sizes stands in for measuring:
// layoutNoteMap calls it with a node id and gets that box's size. Positions are top-left corners
// keyed by node id, where a leaf's key is its hub's id, a slash and its own id. Expected
// coordinates are therefore plain sums of box sizes and the gaps in kGaps, and a change to those
// gaps moves the literal numbers in the tests.
MapLeaf leafOf(const QString &id)
{
    MapLeaf leaf;
    leaf.id = id;
    leaf.text = id;
    return leaf;
}

// The id doubles as the label, and isTopic is set for every branch, including the one whose id
// starts with outline.
MapBranch branchOf(const QString &id, QList<MapLeaf> leaves = {})
{
    MapBranch branch;
    branch.id = id;
    branch.label = id;
    branch.isTopic = true;
    branch.leaves = std::move(leaves);
    return branch;
}

NoteMapModel modelOf(QList<MapBranch> branches)
{
    NoteMapModel model;
    model.rootTitle = QStringLiteral("Root");
    model.branches = std::move(branches);
    return model;
}

// Sizes by node id, with a default for any box not named.
struct Sizes
{
    // Leaves are looked up by their full key, such as "topic:2/a". A bare leaf id here would go
    // unnoticed and give that leaf the default size.
    QHash<QString, QSizeF> named;
    QSizeF otherwise{100, 40};
    QSizeF operator()(const QString &id) const { return named.value(id, otherwise); }
};

// The first value is columnGap, the horizontal space between neighbouring columns. The second
// separates leaves stacked in one block: two leaves of 40 take 40 + 12 + 40 = 92.
const MapGaps kGaps{56, 12, 26};

QStringList edgeIds(const NoteMapLayout &layout)
{
    QStringList ids;
    for (const MapEdge &edge : layout.edges)
        ids << edge.id;
    return ids;
}

// The pointer refers into the layout's own edge list, so it holds only while that layout lives
// unchanged. It is null when no edge has the id, which is why callers check it before use.
const MapEdge *edgeNamed(const NoteMapLayout &layout, const QString &id)
{
    for (const MapEdge &edge : layout.edges) {
        if (edge.id == id)
            return &edge;
    }
    return nullptr;
}

} // namespace

class TestNoteMapLayout : public QObject
{
    Q_OBJECT

private slots:
    void oneBranchSitsRightOfTheRoot();
    void twoSidesSplitAtHalfTheHeight_data();
    void twoSidesSplitAtHalfTheHeight();
    void aFoldedHubShowsNoLeaves();
    void leftLeavesAreRightAligned();
    void leafEdgesComeBeforeRootEdges();
    void everythingIsShiftedToNonNegative();
    void edgePath_data();
    void edgePath();
};

void TestNoteMapLayout::oneBranchSitsRightOfTheRoot()
{
    // The hub starts at 200 + 56 = 256 and ends at 256 + 120 = 376, the full width. The hub's 100
    // sets the height, so the root of 60 sits at (100 - 60) / 2 = 20 and both centres are at 50.
    Sizes sizes;
    sizes.named = {{"root", QSizeF(200, 60)}, {"outline:0", QSizeF(120, 100)}};
    const NoteMapLayout layout = layoutNoteMap({}, kGaps, modelOf({branchOf("outline:0")}), 2, sizes);
    // The taller hub touches y = 0 and the root x = 0; their centres are level.
    QCOMPARE(layout.positions.value("root"), QPointF(0, 20));
    QCOMPARE(layout.positions.value("outline:0"), QPointF(256, 0));
    QCOMPARE(layout.size, QSizeF(376, 100));
    QCOMPARE(edgeIds(layout), QStringList{"e:root:outline:0"});
    QCOMPARE(layout.edges.first().from, QPointF(200, 50));
    QCOMPARE(layout.edges.first().to, QPointF(256, 50));
    QVERIFY(layout.edges.first().fromRoot);
}

void TestNoteMapLayout::twoSidesSplitAtHalfTheHeight_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<bool>>("onTheRight");
    // Branches go right until the height placed there reaches half the total. Counting the hubs
    // alone, the total is 300 and half is 150: the second sees 100 and stays right, the third sees
    // 200 and goes left.
    QTest::newRow("two sides") << 2 << QList<double>{100, 100, 100} << QList<bool>{true, true, false};
    QTest::newRow("one side") << 1 << QList<double>{100, 100, 100} << QList<bool>{true, true, true};
    // Half of 520 is 260, and the first branch alone is already past it, so both small ones go
    // left.
    QTest::newRow("a tall first") << 2 << QList<double>{500, 10, 10} << QList<bool>{true, false, false};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first branch is on the right whatever; a height that is not a number sends the others left.
    QTest::newRow("NaN") << 2 << QList<double>{nan, 10, 10} << QList<bool>{true, false, false};
}

void TestNoteMapLayout::twoSidesSplitAtHalfTheHeight()
{
    QFETCH(int, sides);
    QFETCH(QList<double>, heights);
    QFETCH(QList<bool>, onTheRight);
    Sizes sizes;
    sizes.named.insert("root", QSizeF(200, 60));
    QList<MapBranch> branches;
    for (qsizetype i = 0; i < heights.size(); ++i) {
        const QString id = QStringLiteral("topic:%1").arg(i);
        branches << branchOf(id);
        sizes.named.insert(id, QSizeF(100, heights.at(i)));
    }
    const NoteMapLayout layout = layoutNoteMap({}, kGaps, modelOf(branches), sides, sizes);
    const double rootX = layout.positions.value("root").x();
    for (qsizetype i = 0; i < heights.size(); ++i) {
        const QString id = QStringLiteral("topic:%1").arg(i);
        const double x = layout.positions.value(id).x();
        // Sides are read from positions relative to the root, because the final shift moves the
        // root away from x = 0 as soon as something lies to its left.
        QCOMPARE(x > rootX, onTheRight.at(i));
        // Root edges start from the root's side that faces the hub.
        const MapEdge *edge = edgeNamed(layout, QStringLiteral("e:root:") + id);
        QVERIFY(edge);
        // The 200 is the root's width set above, so a right-hand edge leaves from the root's right
        // border and a left-hand one from its left border.
        QCOMPARE(edge->from.x(), onTheRight.at(i) ? rootX + 200 : rootX);
    }
}

void TestNoteMapLayout::aFoldedHubShowsNoLeaves()
{
    Sizes sizes;
    sizes.named = {{"root", QSizeF(100, 40)}, {"topic:0", QSizeF(100, 30)}};
    const NoteMapModel model = modelOf({branchOf("topic:0", {leafOf("decision:0"), leafOf("decision:1")})});
    const NoteMapLayout open = layoutNoteMap({}, kGaps, model, 1, sizes);
    QVERIFY(open.positions.contains("topic:0/decision:1"));
    // Two leaves of 40 and one gap: a block of 92.
    QCOMPARE(open.size.height(), 92.0);

    // The first argument holds the ids of folded hubs. Any request for a key with a slash ends the
    // whole test run through qFatal, so the layout must skip folded leaves before it asks for
    // sizes.
    const NoteMapLayout folded = layoutNoteMap({"topic:0"}, kGaps, model, 1, [&sizes](const QString &id) {
        // Folded leaves must not even be measured.
        if (id.contains('/'))
            qFatal("measured a folded leaf");
        return sizes(id);
    });
    QVERIFY(!folded.positions.contains("topic:0/decision:0"));
    QCOMPARE(edgeIds(folded), QStringList{"e:root:topic:0"});
    // With the leaves gone the root's 40 is the tallest box, above the hub's 30.
    QCOMPARE(folded.size.height(), 40.0);
}

void TestNoteMapLayout::leftLeavesAreRightAligned()
{
    // The first branch is 200 tall, more than half of all the heights together, which pushes the
    // other two left. The widest leaf, 180, then starts at x = 0, which puts the leaves' right
    // edge at 180, the hubs' at 180 + 56 + 140 = 376 and the root at 376 + 56 = 432.
    Sizes sizes;
    sizes.named = {{"root", QSizeF(100, 40)},
                   {"topic:0", QSizeF(100, 200)},
                   {"topic:1", QSizeF(80, 30)},
                   {"topic:2", QSizeF(140, 30)},
                   {"topic:2/a", QSizeF(60, 20)},
                   {"topic:2/b", QSizeF(180, 20)}};
    const NoteMapModel model
        = modelOf({branchOf("topic:0"), branchOf("topic:1"), branchOf("topic:2", {leafOf("a"), leafOf("b")})});
    const NoteMapLayout layout = layoutNoteMap({}, kGaps, model, 2, sizes);
    const QPointF root = layout.positions.value("root");
    // topic:1 and topic:2 went left: their hubs end at the same x, columnGap short of the root.
    const double hubRight = root.x() - kGaps.columnGap;
    QCOMPARE(layout.positions.value("topic:1").x() + 80, hubRight);
    QCOMPARE(layout.positions.value("topic:2").x() + 140, hubRight);
    // The leaves end columnGap short of the widest hub's left edge, narrow and wide alike.
    const double leafRight = hubRight - 140 - kGaps.columnGap;
    // Keys, not bare ids, are needed here: value() returns (0, 0) for an unknown key instead of
    // failing.
    QCOMPARE(layout.positions.value("topic:2/a").x() + 60, leafRight);
    QCOMPARE(layout.positions.value("topic:2/b").x() + 180, leafRight);
    // A left leaf's edge runs from the hub's left edge to the leaf's right edge.
    const MapEdge *edge = edgeNamed(layout, "e:topic:2/a");
    QVERIFY(edge);
    QCOMPARE(edge->from.x(), layout.positions.value("topic:2").x());
    QCOMPARE(edge->to.x(), leafRight);
    QVERIFY(!edge->fromRoot);
}

void TestNoteMapLayout::leafEdgesComeBeforeRootEdges()
{
    const NoteMapModel model = modelOf({branchOf("topic:0", {leafOf("x")}), branchOf("topic:1", {leafOf("y")}),
                                        branchOf("topic:2", {leafOf("z")})});
    const NoteMapLayout layout = layoutNoteMap({}, kGaps, model, 2, Sizes{});
    // With equal boxes the first two branches land right and the third left, yet both groups of
    // edges follow the order of the branches in the model, not the sides.
    QCOMPARE(edgeIds(layout), (QStringList{"e:topic:0/x", "e:topic:1/y", "e:topic:2/z", "e:root:topic:0",
                                           "e:root:topic:1", "e:root:topic:2"}));
}

void TestNoteMapLayout::everythingIsShiftedToNonNegative()
{
    // The first branch's leaves make a block of 144 against 40 for the second, so the second goes
    // left and both sides have hubs and leaves.
    const NoteMapModel model = modelOf({branchOf("topic:0", {leafOf("x"), leafOf("y"), leafOf("w")}),
                                        branchOf("topic:1", {leafOf("z")})});
    const NoteMapLayout layout = layoutNoteMap({}, kGaps, model, 2, Sizes{});
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    for (const QPointF &p : layout.positions) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
    }
    // QCOMPARE's tolerance for doubles is relative and vanishes at zero, so the smallest
    // coordinates must be exactly 0, neither negative nor padded.
    QCOMPARE(minX, 0.0);
    QCOMPARE(minY, 0.0);
    for (const MapEdge &edge : layout.edges)
        QVERIFY(edge.from.x() >= 0 && edge.from.y() >= 0 && edge.to.x() >= 0 && edge.to.y() >= 0);
    // Left leaf column, left hubs, root, right hubs, right leaves: five columns of 100 and four gaps.
    QCOMPARE(layout.size.width(), 5 * 100.0 + 4 * 56);
    // The right side's three leaves set the height: 3 × 40 + 2 × 12.
    QCOMPARE(layout.size.height(), 144.0);
}

void TestNoteMapLayout::edgePath_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("control1");
    QTest::addColumn<QPointF>("control2");
    // Each control point keeps the height of its own end and lies half the horizontal span away,
    // but at least 18. With no span the curve counts as rightwards: 10 + 18 = 28 and 10 - 18 = -8.
    QTest::newRow("same x") << QPointF(10, 0) << QPointF(10, 50) << QPointF(28, 0) << QPointF(-8, 50);
    QTest::newRow("a span of 100") << QPointF(0, 0) << QPointF(100, 30) << QPointF(50, 0) << QPointF(50, 30);
    QTest::newRow("leftwards") << QPointF(100, 0) << QPointF(0, 30) << QPointF(50, 0) << QPointF(50, 30);
    // Half the span is only 5, so the minimum of 18 applies and the control points pass each
    // other.
    QTest::newRow("close boxes") << QPointF(0, 0) << QPointF(10, 30) << QPointF(18, 0) << QPointF(-8, 30);
}

void TestNoteMapLayout::edgePath()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, control1);
    QFETCH(QPointF, control2);
    const QPainterPath path = corvella::edgePath(MapEdge{"e", from, to, false});
    // One cubic curve makes four path elements: the start point, then the two control points and
    // the end point.
    QCOMPARE(path.elementCount(), 4);
    QCOMPARE(QPointF(path.elementAt(0)), from);
    QCOMPARE(path.elementAt(1).type, QPainterPath::CurveToElement);
    QCOMPARE(QPointF(path.elementAt(1)), control1);
    QCOMPARE(QPointF(path.elementAt(2)), control2);
    QCOMPARE(QPointF(path.elementAt(3)), to);
}

QTEST_GUILESS_MAIN(TestNoteMapLayout)
#include "tst_note_map_layout.moc"
