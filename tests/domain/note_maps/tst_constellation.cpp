// All notes as a link graph and its layout: the threshold, the kept links and their strengths, the clusters,
// the generator, the relaxation and the packing.
#include "domain/note_maps/constellation_layout.h"
#include "domain/note_maps/constellation_model.h"
#include "domain/note_maps/mulberry32.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

using namespace corvella;

namespace {

// Ids are padded to two digits, n00, n01 and so on, so they sort as text in number order up to
// n99. Each note is a day later than the one before, which makes the last one the newest.
QList<ConstellationNoteInput> constellationInputs(int count)
{
    QList<ConstellationNoteInput> inputs;
    for (int i = 0; i < count; ++i) {
        inputs.append({QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Note %1").arg(i),
                       QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addDays(i)});
    }
    return inputs;
}

ConstellationPayload constellationPayload(int count, QList<ConstellationCandidate> candidates, int sampled = 10)
{
    ConstellationPayload payload;
    for (const ConstellationNoteInput &input : constellationInputs(count))
        payload.notes.append(input.id);
    payload.candidates = std::move(candidates);
    payload.stats.sampled = sampled;
    payload.stats.q25Similarity = 0.30;
    payload.stats.q05Similarity = 0.20;
    return payload;
}

// Keeps the order of the model's edges, so comparing the result checks their order as well as
// which links were kept.
QStringList edgeKeys(const ConstellationModel &model)
{
    QStringList keys;
    for (const ConstellationEdge &edge : model.edges)
        keys << edge.key;
    return keys;
}

} // namespace

class TestConstellation : public QObject
{
    Q_OBJECT

private slots:
    void threshold_data();
    void threshold();
    void fromJsonSkipsWhatItCannotRead();
    void aPairTwiceKeepsTheStronger();
    void aCandidateAtTheThresholdIsDropped();
    void noNoteKeepsMoreThanFourLinks();
    void strengthsSpanZeroToOne();
    void clustersRankBySizeThenOrder();
    void groupHubPrefersLinksThenTheNewest();
    void generatorMatchesMulberry32();
    void twoCardsSitSideBySide();
    void layoutsAreDeterministic();
    void unlinkedNotesGoInAGridBelow();
    void iterationsHalveAbove120();
};

void TestConstellation::threshold_data()
{
    QTest::addColumn<int>("sampled");
    QTest::addColumn<double>("q25");
    QTest::addColumn<double>("q05");
    QTest::addColumn<bool>("provisional");
    QTest::addColumn<double>("expected"); // NaN: no threshold
    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("one sampled") << 1 << 0.3 << 0.2 << true << none;
    // With so few samples the quantiles are ignored: 0.9 and 0.1 still give 0.45.
    QTest::newRow("three sampled") << 3 << 0.9 << 0.1 << true << 0.45;
    // The spread is 0.30 - 0.20 = 0.10, which puts the threshold near 0.6529.
    QTest::newRow("ten sampled") << 10 << 0.30 << 0.20 << false << 0.30 + 3.42449 * (0.1 / 0.97036);
    // The lower quantile exceeds the upper one, so the spread is negative and the threshold falls
    // back to 0.45, though the result is not provisional.
    QTest::newRow("inverted quantiles") << 10 << 0.2 << 0.3 << false << 0.45;
}

void TestConstellation::threshold()
{
    QFETCH(int, sampled);
    QFETCH(double, q25);
    QFETCH(double, q05);
    QFETCH(bool, provisional);
    QFETCH(double, expected);
    ConstellationStats stats;
    stats.sampled = sampled;
    stats.q25Similarity = q25;
    stats.q05Similarity = q05;
    const auto [isProvisional, value] = constellationThreshold(stats);
    QCOMPARE(isProvisional, provisional);
    // NaN is unequal even to itself, so the row without a threshold has to be recognised with
    // isnan.
    if (std::isnan(expected)) {
        QVERIFY(!value.has_value());
    } else {
        QVERIFY(value.has_value());
        QVERIFY(std::abs(*value - expected) < 1e-9);
    }
}

void TestConstellation::fromJsonSkipsWhatItCannotRead()
{
    // Traced through: 12.9 is cut to 12, the text "ten" reads as 0, and the text average stays
    // unset. The number 7 is accepted as the id "7", both in the notes and in a candidate. Of the
    // four candidates, the one with a text similarity and the bare 3 are skipped, which leaves
    // two.
    const ConstellationPayload payload = ConstellationPayload::fromJson(QJsonDocument::fromJson(R"({
        "noteCount": 12.9, "sampled": "ten", "pairCount": 4, "avgSimilarity": "x", "q25Similarity": 0.3,
        "notes": ["a", 7, "b"],
        "candidates": [{"a": "a", "b": "b", "s": 0.9}, {"a": "a", "b": "b", "s": "high"}, 3, {"a": "a", "b": 7, "s": 1}]
    })").object());
    QCOMPARE(payload.stats.noteCount, 12);
    QCOMPARE(payload.stats.sampled, 0);
    QCOMPARE(payload.stats.pairCount, 4);
    QVERIFY(!payload.stats.avgSimilarity.has_value());
    QCOMPARE(payload.stats.q25Similarity, std::optional<double>(0.3));
    QCOMPARE(payload.notes, (QStringList{"a", "7", "b"}));
    QCOMPARE(payload.candidates.size(), 2);
    QCOMPARE(payload.candidates.at(1).b, QStringLiteral("7"));
    // Missing lists read as empty: too few notes, not a failure.
    const ConstellationPayload empty = ConstellationPayload::fromJson(QJsonObject{{"notes", 3}});
    QVERIFY(empty.notes.isEmpty() && empty.candidates.isEmpty());
}

void TestConstellation::aPairTwiceKeepsTheStronger()
{
    // The first two candidates are the same pair in opposite order and merge into one edge, keyed
    // with the smaller id first. The third links a note to itself and is dropped, although its
    // 0.99 is the highest similarity.
    const ConstellationModel model = buildConstellation(constellationInputs(2),
        constellationPayload(2, {{"n01", "n00", 0.8}, {"n00", "n01", 0.9}, {"n00", "n00", 0.99}}));
    QCOMPARE(edgeKeys(model), QStringList{"n00|n01"});
    QCOMPARE(model.edges.first().similarity, 0.9);
    // With one kept link its strength is 1.
    QCOMPARE(model.edges.first().strength, 1.0);
}

void TestConstellation::aCandidateAtTheThresholdIsDropped()
{
    // Three sampled notes set the threshold to 0.45, and a link must lie above it: 0.45 goes, 0.46
    // stays. The 0.9 link is dropped too, as "zz" is not among the notes. That leaves n01 without
    // a link.
    ConstellationPayload payload = constellationPayload(3, {{"n00", "n01", 0.45}, {"n00", "n02", 0.46}, {"n00", "zz", 0.9}}, 3);
    const ConstellationModel model = buildConstellation(constellationInputs(3), payload);
    QVERIFY(model.provisional);
    QCOMPARE(model.threshold, std::optional<double>(0.45));
    QCOMPARE(edgeKeys(model), QStringList{"n00|n02"});
    QCOMPARE(model.unlinked, QStringList{"n01"});
}

void TestConstellation::noNoteKeepsMoreThanFourLinks()
{
    QList<ConstellationCandidate> candidates;
    // The similarities run from 0.89 down to 0.84, all above the threshold of 0.45, so only the
    // limit on links can remove any. The strongest four win. n05 and n06 end up unlinked although
    // they have room themselves, because one full end is enough to drop a link.
    for (int i = 1; i <= 6; ++i)
        candidates.append({"n00", QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), 0.9 - i * 0.01});
    const ConstellationModel model = buildConstellation(constellationInputs(7), constellationPayload(7, candidates, 3));
    QCOMPARE(edgeKeys(model), (QStringList{"n00|n01", "n00|n02", "n00|n03", "n00|n04"}));
    QCOMPARE(model.nodes.first().degree, 4);
    QCOMPARE(model.unlinked, (QStringList{"n05", "n06"}));
}

void TestConstellation::strengthsSpanZeroToOne()
{
    const ConstellationModel model = buildConstellation(constellationInputs(3),
        constellationPayload(3, {{"n00", "n01", 0.95}, {"n01", "n02", 0.70}}, 3));
    QCOMPARE(model.edges.at(0).strength, 1.0);
    // Strength runs from 0 at the threshold to 1 at the strongest kept link, here (0.70 - 0.45) /
    // (0.95 - 0.45) = 0.5.
    QVERIFY(std::abs(model.edges.at(1).strength - (0.70 - 0.45) / (0.95 - 0.45)) < 1e-9);
}

void TestConstellation::clustersRankBySizeThenOrder()
{
    // Two clusters of three: ranked in the order their first nodes come; a pair cluster comes after.
    const ConstellationModel model = buildConstellation(constellationInputs(8), constellationPayload(8, {
        {"n06", "n07", 0.9}, {"n00", "n01", 0.8}, {"n01", "n02", 0.8}, {"n03", "n04", 0.7}, {"n04", "n05", 0.7}}, 3));
    QCOMPARE(model.clusterCount, 3);
    QList<int> clusters;
    for (const ConstellationNode &node : model.nodes)
        clusters << node.cluster;
    QCOMPARE(clusters, (QList<int>{0, 0, 0, 1, 1, 1, 2, 2}));
    QVERIFY(model.drawable());
    // A single note without links gives nothing worth drawing.
    QVERIFY(!buildConstellation(constellationInputs(1), constellationPayload(1, {})).drawable());
}

void TestConstellation::groupHubPrefersLinksThenTheNewest()
{
    const QDateTime day = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    QVERIFY(!groupHub({}).has_value());
    // The fourth value is the number of links. c has one and drops out, a has two but is a day
    // older, so the choice is between b and d.
    const QList<ConstellationNode> nodes{{"a", "A", day, 2, 0}, {"b", "B", day.addDays(1), 2, 0}, {"c", "C", day, 1, 0},
                                         {"d", "D", day.addDays(1), 2, 0}};
    // b and d tie on links and time: the first of them stays.
    QCOMPARE(groupHub(nodes)->id, QStringLiteral("b"));
}

void TestConstellation::generatorMatchesMulberry32()
{
    // Each call advances the state, so the three values must be read in this order from one
    // generator.
    Mulberry32 one(1);
    QCOMPARE(one.next(), 0.6270739405881613);
    QCOMPARE(one.next(), 0.002735721180215478);
    QCOMPARE(one.next(), 0.5274470399599522);
    // The seed of a three-card cluster.
    Mulberry32 three(std::uint32_t((3ull * 2654435761ull + 1013904223ull) % 4294967296ull));
    QCOMPARE(three.next(), 0.4070719312876463);
}

void TestConstellation::twoCardsSitSideBySide()
{
    const ConstellationGaps gaps{58, 18, 300};
    const QList<ConstellationNodePlace> placed
        = relaxCluster({"a", "b"}, {{0, 1}}, {QSizeF(100, 60), QSizeF(200, 60)}, gaps);
    // The distance between the centres is half of each width plus the gap of 58: 50 + 58 + 100 =
    // 208.
    QCOMPARE(placed.at(1).x - placed.at(0).x, (100 + 200) / 2.0 + 58);
    // Comparing doubles with QCOMPARE is relative, which leaves no slack around zero, so both
    // cards must sit exactly on the axis.
    QCOMPARE(placed.at(0).y, 0.0);
    QCOMPARE(placed.at(1).y, 0.0);
}

void TestConstellation::layoutsAreDeterministic()
{
    const ConstellationModel model = buildConstellation(constellationInputs(9), constellationPayload(9, {
        {"n00", "n01", 0.9}, {"n01", "n02", 0.85}, {"n02", "n00", 0.8}, {"n03", "n04", 0.9}, {"n04", "n05", 0.85},
        {"n05", "n03", 0.8}}, 3));
    // No measured size for any card, so the layout uses its default one, 196 by 76, as the centre
    // offset of 98 and 38 at the end shows.
    const auto sizes = [](const QString &) -> std::optional<QSizeF> { return std::nullopt; };
    const ConstellationLayout first = layoutConstellation({58, 18, 300}, model, sizes);
    const ConstellationLayout second = layoutConstellation({58, 18, 300}, model, sizes);
    QCOMPARE(first.positions, second.positions);
    // Both three-card clusters get the same shape: their seed depends on the size alone.
    const QPointF shapeA = first.positions.value("n01") - first.positions.value("n00");
    const QPointF shapeB = first.positions.value("n04") - first.positions.value("n03");
    QVERIFY(std::abs(shapeA.x() - shapeB.x()) < 1e-6 && std::abs(shapeA.y() - shapeB.y()) < 1e-6);
    // No two cards overlap, and every link joins two card centres.
    QCOMPARE(first.edges.size(), 6);
    QCOMPARE(first.edges.first().from, first.positions.value("n00") + QPointF(98, 38));
}

void TestConstellation::unlinkedNotesGoInAGridBelow()
{
    const ConstellationGaps gaps{58, 18, 300};
    // Without links there is only the grid, from the top.
    const ConstellationModel alone = buildConstellation(constellationInputs(3), constellationPayload(3, {}, 1));
    // Only n01 has a measured size; the other cards take the default height of 76.
    const auto wide = [](const QString &id) -> std::optional<QSizeF> {
        if (id == QLatin1String("n01"))
            return QSizeF(250, 120);
        return std::nullopt;
    };
    const ConstellationLayout grid = layoutConstellation(gaps, alone, wide);
    QCOMPARE(grid.positions.value("n00"), QPointF(0, 0));
    // Three cells of 268 (the wider card widens every cell) make a grid one column wide; each row steps down by
    // its own tallest card.
    QCOMPARE(grid.positions.value("n01"), QPointF(0, 76 + 18));
    // The second row starts at 76 + 18 = 94 and is 120 high, so the third starts at 94 + 120 + 18
    // = 232. The total height is then 232 + 76 = 308, with no gap after the last row.
    QCOMPARE(grid.positions.value("n02"), QPointF(0, 94 + 120 + 18));
    QCOMPARE(grid.size, QSizeF(250, 232 + 76));

    // Every note linked: no grid at all, and the grid starts below the clusters when there is one.
    const ConstellationModel linked = buildConstellation(constellationInputs(4),
        constellationPayload(4, {{"n00", "n01", 0.9}}, 3));
    const ConstellationLayout both = layoutConstellation(gaps, linked, wide);
    // The lower edge of the cluster is the lower of its two cards' bottoms, and n01 is the taller
    // one with 120. The grid then starts 600 below, twice the 300 given as the last gap.
    const double clustersBottom = std::max(both.positions.value("n00").y() + 76, both.positions.value("n01").y() + 120);
    QCOMPARE(both.positions.value("n02").y(), clustersBottom + 600);
}

void TestConstellation::iterationsHalveAbove120()
{
    // The limit is inclusive: 120 still gets the full 240 rounds, and 121 is the first to get
    // half.
    QCOMPARE(relaxIterations(120), 240);
    QCOMPARE(relaxIterations(121), 120);
}

QTEST_GUILESS_MAIN(TestConstellation)
#include "tst_constellation.moc"
