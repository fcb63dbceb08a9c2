/*
 * Answers the note_constellation procedure with the data of a similarity graph over one user's
 * notes. The handler checks the call, reads the notes with their stored embeddings, turns each row
 * into a vector, compares every vector with every other, and hands the pair similarities to the
 * statistics helper before adding the graph itself. Nothing is cached or written, so each call
 * computes the whole graph again.
 */
#include "core/database.h"
#include "procedures/params.h"
#include "schema/subsystems.h"
#include "speech/text_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace corvella::backend {
namespace {

// These bound the work, which grows with the square of the notes: 200 notes mean 200 * 199 = 39800
// products, since a pair is computed from both ends, and at most 200 * 8 = 1600 candidates.
constexpr int kMostNotes = 200;
constexpr int kMostNeighbours = 8;
// Quantiles are only told once this many notes were sampled.
constexpr int kQuantilesFrom = 5;

struct ConstellationNote {
    QString id;
    std::vector<double> vector;
};

// This is a plain dot product, which equals the cosine only for vectors of unit length. Vectors of
// different lengths are compared over the shorter one, and an empty vector gives 0.
double cosineOf(const std::vector<double> &a, const std::vector<double> &b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

// The stored "embed" vector, or, for a note never embedded, the vector of what it says.
std::vector<double> vectorOf(const QSqlQuery &row)
{
    // Column numbers follow the SELECT in noteConstellation. A note without an embedding row has
    // NULL here, which parses to an empty array and so falls through to the text, as does a vector
    // of another size.
    const QJsonArray stored = QJsonDocument::fromJson(row.value(5).toString().toUtf8()).array();
    if (stored.size() == kEmbeddingSize) {
        std::vector<double> vector;
        for (const QJsonValue &value : stored)
            vector.push_back(value.toDouble());
        return vector;
    }
    const QString refined = row.value(2).toString();
    return embeddingVectorOf(QStringList{row.value(1).toString(), refined.isEmpty() ? row.value(3).toString() : refined,
                                         row.value(4).toString()}
                                 .join(QLatin1Char('\n')));
}

// The value at fraction q of the sorted values, between neighbours.
double quantileOf(const std::vector<double> &sorted, double q)
{
    // Needs at least one value, as size() - 1 would wrap on an empty list. Ten values at q = 0.25
    // give at = 2.25, a quarter of the way from sorted[2] to sorted[3].
    const double at = q * double(sorted.size() - 1);
    const std::size_t below = std::size_t(std::floor(at));
    const std::size_t above = std::min(sorted.size() - 1, below + 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

int limitParam(const RpcCall &call, const char *name, int most)
{
    // An absent parameter is not a number either, so both limits are required. Out-of-range
    // numbers are clamped, not refused: with most = 8, 12 becomes 8, -3 becomes 0 and 2.9 becomes
    // 2.
    const QJsonValue value = call.params.value(QLatin1String(name));
    if (!value.isDouble())
        throw ApiError{400, QStringLiteral("22023"), QStringLiteral("parameter %1 must be a number").arg(QLatin1String(name))};
    return std::clamp(int(value.toDouble()), 0, most);
}

QJsonObject statisticsOf(const std::vector<double> &similarities, int noteCount, int sampled)
{
    QJsonObject reply{{"noteCount", noteCount}, {"sampled", sampled}, {"pairCount", int(similarities.size())}};
    // Fewer than two notes leave no pair; returning here avoids dividing by zero, and the reply
    // then lacks the averages and quantiles.
    if (similarities.empty())
        return reply;
    double sum = 0;
    for (double s : similarities)
        sum += s;
    const double mean = sum / double(similarities.size());
    double spread = 0;
    for (double s : similarities)
        spread += (s - mean) * (s - mean);
    reply.insert("avgSimilarity", mean);
    reply.insert("stddevSimilarity", std::sqrt(spread / double(similarities.size())));
    // The threshold counts notes, not pairs: five notes already give 5 * 4 / 2 = 10 similarities.
    if (sampled >= kQuantilesFrom) {
        std::vector<double> sorted = similarities;
        std::sort(sorted.begin(), sorted.end());
        reply.insert("q25Similarity", quantileOf(sorted, 0.25));
        reply.insert("q05Similarity", quantileOf(sorted, 0.05));
    }
    return reply;
}

// The caller's newest notes (at most p_note_limit, 200 at most), each with its best p_neighbour_limit partners
// by the cosine of their vectors, and the statistics of every pair's similarity. The user is the caller: a
// p_user_id naming anyone else is refused, so that no one reads another's graph.
QJsonValue noteConstellation(RpcCall &call)
{
    onlyParams(call, "note_constellation", {"p_user_id", "p_note_limit", "p_neighbour_limit"});
    requireSignedIn(call);
    if (textParam(call, "p_user_id") != call.caller.userId)
        throw ApiError{403, QStringLiteral("42501"), QStringLiteral("not allowed for another user")};
    const int noteLimit = limitParam(call, "p_note_limit", kMostNotes);
    const int neighbourLimit = limitParam(call, "p_neighbour_limit", kMostNeighbours);
    QSqlQuery count = call.context->db.exec(QStringLiteral("SELECT COUNT(*) FROM notes WHERE user_id = ?"),
                                            {call.caller.userId});
    const int noteCount = count.next() ? count.value(0).toInt() : 0;
    QSqlQuery rows = call.context->db.exec(
        QStringLiteral("SELECT n.id, n.title, n.refined_text, n.original_text, n.summary, e.vector FROM notes n "
                       "LEFT JOIN note_embeddings e ON e.note_id = n.id AND e.user_id = n.user_id "
                       "WHERE n.user_id = ? ORDER BY n.created_at DESC, n.id LIMIT ?"),
        {call.caller.userId, noteLimit});
    std::vector<ConstellationNote> notes;
    QJsonArray ids;
    while (rows.next()) {
        notes.push_back({rows.value(0).toString(), vectorOf(rows)});
        ids.append(notes.back().id);
    }
    std::vector<double> similarities;
    QJsonArray candidates;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::vector<std::pair<double, std::size_t>> partners;
        for (std::size_t j = 0; j < notes.size(); ++j) {
            if (i == j)
                continue;
            const double s = cosineOf(notes[i].vector, notes[j].vector);
            partners.push_back({s, j});
            // The loops meet each pair twice, as (i, j) and (j, i); the statistics must count it
            // once.
            if (j > i)
                similarities.push_back(s);
        }
        // Partners were added newest first, and the stable sort keeps that order among equal
        // similarities.
        std::stable_sort(partners.begin(), partners.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        // A pair appears twice, with a and b swapped, when each note is among the other's best. A
        // limit of 0 leaves no candidates, yet the statistics still cover every pair.
        for (std::size_t k = 0; k < partners.size() && k < std::size_t(neighbourLimit); ++k)
            candidates.append(QJsonObject{{"a", notes[i].id}, {"b", notes[partners[k].second].id}, {"s", partners[k].first}});
    }
    QJsonObject reply = statisticsOf(similarities, noteCount, int(notes.size()));
    reply.insert("notes", ids);
    reply.insert("candidates", candidates);
    return reply;
}

void registerNoteConstellation(BackendContext &context)
{
    context.rpc->add(QStringLiteral("note_constellation"), noteConstellation);
}

} // namespace

Migration noteConstellationMigration()
{
    Migration migration;
    migration.version = 54;
    migration.name = QStringLiteral("note_constellation");
    migration.registerHandlers = registerNoteConstellation;
    return migration;
}

} // namespace corvella::backend
