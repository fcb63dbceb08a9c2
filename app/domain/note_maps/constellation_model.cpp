/*
 * Turns the backend's reply and the caller's notes into the link graph a map is drawn from. The
 * reply is first parsed leniently, and its statistics then give the similarity a pair must exceed.
 * Nodes come next, since links are admitted against the node index; the kept links then yield
 * strengths, degrees and clusters, so the steps of the build cannot be reordered. Clusters get a
 * provisional number in discovery order and are renumbered by size at the end.
 */
#include "domain/note_maps/constellation_model.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace corvella {

namespace {

constexpr double kFloorThreshold = 0.45;
constexpr int kDegreeCap = 4;

int wholeOf(const QJsonValue &value)
{
    // A fraction is cut towards zero, so 3.9 reads as 3; a number sent as a string reads as 0.
    return value.isDouble() ? int(std::trunc(value.toDouble())) : 0;
}

std::optional<double> realOf(const QJsonValue &value)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Seventeen significant digits keep distinct doubles distinct, and a numeric id 1234567 stays
    // "1234567", where the default six digits would give "1.23457e+06" and match no note.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toVariant().toString();
}

// Working state of the cluster search. The neighbours hold each link in both directions, clusterOf
// has no entry for a note without links, and sizes is indexed by discovery number, not by final
// rank.
struct ClusterRun
{
    QHash<QString, QStringList> neighbours;
    QHash<QString, int> clusterOf;
    QList<int> sizes;
};

// Depth-first over the links with an explicit stack; clusters are numbered in the order they start.
ClusterRun clustersOf(const QList<ConstellationNode> &nodes, const QList<ConstellationEdge> &edges)
{
    ClusterRun run;
    for (const ConstellationEdge &edge : edges) {
        run.neighbours[edge.a].append(edge.b);
        run.neighbours[edge.b].append(edge.a);
    }
    for (const ConstellationNode &node : nodes) {
        if (!run.neighbours.contains(node.id) || run.clusterOf.contains(node.id))
            continue;
        const int cluster = int(run.sizes.size());
        run.sizes.append(0);
        QStringList stack{node.id};
        run.clusterOf.insert(node.id, cluster);
        while (!stack.isEmpty()) {
            const QString id = stack.takeLast();
            ++run.sizes[cluster];
            for (const QString &next : run.neighbours.value(id)) {
                if (run.clusterOf.contains(next))
                    continue;
                // Marked when pushed, not when popped: in a triangle a, b, c started at a, both b
                // and c are stacked at once, and without the mark c would stack b again and the
                // size would come out too large.
                run.clusterOf.insert(next, cluster);
                stack.append(next);
            }
        }
    }
    return run;
}

// The best candidate per pair above the threshold, strongest first, with no note on more than four links.
QList<ConstellationEdge> keptEdges(const QHash<QString, qsizetype> &nodeIndex, const ConstellationPayload &payload,
    double threshold)
{
    QHash<QString, ConstellationEdge> best;
    QStringList order;
    for (const ConstellationCandidate &candidate : payload.candidates) {
        // The comparison is strict, so a pair exactly at the threshold is dropped. Non-finite
        // similarities must go here too, as an infinity would spoil the strength scale.
        if (candidate.a == candidate.b || !nodeIndex.contains(candidate.a) || !nodeIndex.contains(candidate.b)
            || !std::isfinite(candidate.similarity) || !(candidate.similarity > threshold))
            continue;
        // Sorting the two ids gives (a, b) and (b, a) the same key, so they compete as one pair.
        const bool ordered = candidate.a < candidate.b;
        ConstellationEdge edge;
        edge.a = ordered ? candidate.a : candidate.b;
        edge.b = ordered ? candidate.b : candidate.a;
        edge.key = edge.a + QLatin1Char('|') + edge.b;
        edge.similarity = candidate.similarity;
        const auto it = best.constFind(edge.key);
        if (it == best.constEnd())
            order.append(edge.key);
        // A repeated pair keeps its highest similarity: 0.6 followed by 0.7 leaves 0.7, in either
        // order.
        if (it == best.constEnd() || edge.similarity > it->similarity)
            best.insert(edge.key, edge);
    }
    QList<ConstellationEdge> sorted;
    for (const QString &key : std::as_const(order))
        sorted.append(best.value(key));
    std::stable_sort(sorted.begin(), sorted.end(), [](const ConstellationEdge &x, const ConstellationEdge &y) {
        // Keys are unique here, so this tie-break fixes the order fully and the degree cap below
        // picks the same links whatever order the candidates came in.
        return x.similarity != y.similarity ? x.similarity > y.similarity : x.key < y.key;
    });
    QHash<QString, int> links;
    QList<ConstellationEdge> kept;
    for (const ConstellationEdge &edge : std::as_const(sorted)) {
        // Greedy from the strongest down: a note with links of 0.9, 0.8, 0.7, 0.6 and 0.5 to
        // otherwise free notes loses the 0.5 one, and the note at its other end may be left
        // unlinked. A skipped link uses up no place at either end.
        if (links.value(edge.a) >= kDegreeCap || links.value(edge.b) >= kDegreeCap)
            continue;
        ++links[edge.a];
        ++links[edge.b];
        kept.append(edge);
    }
    return kept;
}

// Maps similarity linearly from base (0) to the strongest link (1): with a base of 0.45, links of
// 0.85 and 0.65 get 1 and 0.5. The tiny minimum range keeps the divisor above zero.
void giveStrengths(QList<ConstellationEdge> &edges, double base)
{
    double top = base;
    for (const ConstellationEdge &edge : std::as_const(edges))
        top = std::max(top, edge.similarity);
    const double range = std::max(top - base, 0.000001);
    for (ConstellationEdge &edge : edges)
        edge.strength = std::clamp((edge.similarity - base) / range, 0.0, 1.0);
}

} // namespace

ConstellationPayload ConstellationPayload::fromJson(const QJsonObject &reply)
{
    ConstellationPayload payload;
    payload.stats.noteCount = wholeOf(reply.value(QStringLiteral("noteCount")));
    payload.stats.sampled = wholeOf(reply.value(QStringLiteral("sampled")));
    payload.stats.pairCount = wholeOf(reply.value(QStringLiteral("pairCount")));
    payload.stats.avgSimilarity = realOf(reply.value(QStringLiteral("avgSimilarity")));
    payload.stats.stddevSimilarity = realOf(reply.value(QStringLiteral("stddevSimilarity")));
    payload.stats.q25Similarity = realOf(reply.value(QStringLiteral("q25Similarity")));
    payload.stats.q05Similarity = realOf(reply.value(QStringLiteral("q05Similarity")));
    for (const QJsonValue &id : reply.value(QStringLiteral("notes")).toArray())
        payload.notes.append(textOf(id));
    for (const QJsonValue &value : reply.value(QStringLiteral("candidates")).toArray()) {
        const QJsonObject candidate = value.toObject();
        if (!value.isObject() || !candidate.value(QStringLiteral("s")).isDouble())
            continue;
        payload.candidates.append({textOf(candidate.value(QStringLiteral("a"))),
                                   textOf(candidate.value(QStringLiteral("b"))),
                                   candidate.value(QStringLiteral("s")).toDouble()});
    }
    return payload;
}

std::pair<bool, std::optional<double>> constellationThreshold(const ConstellationStats &stats)
{
    if (stats.sampled < 2)
        return {true, std::nullopt};
    const bool quantiles = stats.q25Similarity && stats.q05Similarity && std::isfinite(*stats.q25Similarity)
        && std::isfinite(*stats.q05Similarity);
    if (stats.sampled >= 5 && quantiles) {
        // The spread from the gap between the 5th and 25th percentiles of a normal distribution.
        const double sigma = std::max(0.0, *stats.q25Similarity - *stats.q05Similarity) / (1.64485 - 0.67449);
        // The first two terms estimate the mean, so the cut lies 2.75 spreads above it. Quartile
        // 0.20 and 5th percentile 0.10 give a sigma of about 0.103 and a threshold of about 0.553;
        // with 0.10 and 0.05 the result is about 0.276, and the floor of 0.45 applies.
        const double t = *stats.q25Similarity + 0.67449 * sigma + 2.75 * sigma;
        return {false, std::max(t, kFloorThreshold)};
    }
    return {true, kFloorThreshold};
}

ConstellationModel buildConstellation(const QList<ConstellationNoteInput> &inputs, const ConstellationPayload &payload)
{
    QHash<QString, ConstellationNoteInput> byId;
    for (const ConstellationNoteInput &input : inputs)
        byId.insert(input.id, input);
    ConstellationModel model;
    model.stats = payload.stats;
    QHash<QString, qsizetype> nodeIndex;
    for (const QString &id : payload.notes) {
        const auto it = byId.constFind(id);
        // Ids without a matching input and repeated ids are dropped, so a node's index stays
        // unique.
        if (it == byId.constEnd() || nodeIndex.contains(id))
            continue;
        // The index is taken before the append, when the list's size equals the new node's
        // position.
        nodeIndex.insert(id, model.nodes.size());
        model.nodes.append(ConstellationNode{it->id, it->title, it->createdAt, 0, -1});
    }
    const auto [provisional, threshold] = constellationThreshold(payload.stats);
    model.provisional = provisional;
    model.threshold = threshold;
    if (threshold)
        model.edges = keptEdges(nodeIndex, payload, *threshold);
    giveStrengths(model.edges, threshold.value_or(0));
    for (const ConstellationEdge &edge : std::as_const(model.edges)) {
        // The lookup cannot miss, because keptEdges admits no link whose ends are absent from
        // nodeIndex; a miss would read as 0 and count towards the first node.
        ++model.nodes[nodeIndex.value(edge.a)].degree;
        ++model.nodes[nodeIndex.value(edge.b)].degree;
    }
    const ClusterRun run = clustersOf(model.nodes, model.edges);
    // Ranked by size, largest first; equal sizes keep the order they started in.
    QList<int> order(run.sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&run](int x, int y) { return run.sizes.at(x) > run.sizes.at(y); });
    // Inverts the order, from rank-to-cluster into cluster-to-rank: sizes 3, 2, 5 give the order
    // 2, 0, 1 and so the ranks 1, 2, 0.
    QList<int> rank(run.sizes.size());
    for (int r = 0; r < order.size(); ++r)
        rank[order.at(r)] = r;
    model.clusterCount = int(run.sizes.size());
    for (ConstellationNode &node : model.nodes) {
        const auto it = run.clusterOf.constFind(node.id);
        node.cluster = it == run.clusterOf.constEnd() ? -1 : rank.at(*it);
        if (node.cluster < 0)
            model.unlinked.append(node.id);
    }
    return model;
}

std::optional<ConstellationNode> groupHub(const QList<ConstellationNode> &nodes)
{
    std::optional<ConstellationNode> hub;
    for (const ConstellationNode &node : nodes) {
        // Strict comparisons let the earlier node stand on a full tie; an empty list gives no hub.
        if (!hub || node.degree > hub->degree || (node.degree == hub->degree && node.createdAt > hub->createdAt))
            hub = node;
    }
    return hub;
}

} // namespace corvella
