#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "speech/text_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvella::backend {
namespace {

// Hits below this cosine similarity share too little with the query to count as found; a two-word query
// still finds a note of about fifty different words that holds both.
constexpr double kSimilarityThreshold = 0.2;
// The most hits one search answers.
constexpr int kMaxHits = 20;

struct Hit {
    QJsonObject row;
    QString createdAt;
    double similarity = 0;
};

double dot(const std::vector<double> &a, const std::vector<double> &b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

// The vector "embed" stored for the note, or none when it holds no vector of the right size.
std::optional<std::vector<double>> storedVector(const QString &json)
{
    const QJsonArray values = QJsonDocument::fromJson(json.toUtf8()).array();
    if (values.size() != kEmbeddingSize)
        return std::nullopt;
    std::vector<double> vector;
    vector.reserve(std::size_t(values.size()));
    for (const QJsonValue &value : values)
        vector.push_back(value.toDouble());
    return vector;
}

// A note that was never embedded is read by what it says: its title, text and summary.
QString textsOf(const QSqlQuery &row)
{
    const QString refined = row.value(3).toString();
    return QStringList{row.value(1).toString(), refined.isEmpty() ? row.value(2).toString() : refined,
                       row.value(4).toString()}
        .join(QLatin1Char('\n'));
}

QJsonValue textOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

// {"query"} → {"results": [{id, title, original_text, refined_text, summary, similarity, match_type}]}: the
// caller's notes whose vector lies closest to the query's, most similar first (newer first on a tie).
void search(FunctionCall &call)
{
    if (!acceptBody(call, {{"query"}}))
        return;
    const std::vector<double> query = embeddingVectorOf(call.body.value("query").toString());
    // Only the caller's notes, and only vectors the caller stored for them.
    QSqlQuery rows = call.context->db.exec(
        QStringLiteral("SELECT n.id, n.title, n.original_text, n.refined_text, n.summary, n.created_at, e.vector "
                       "FROM notes n LEFT JOIN note_embeddings e ON e.note_id = n.id AND e.user_id = n.user_id "
                       "WHERE n.user_id = ?"),
        {call.caller.userId});
    std::vector<Hit> hits;
    while (rows.next()) {
        const std::optional<std::vector<double>> stored = storedVector(rows.value(6).toString());
        const double similarity = dot(query, stored ? *stored : embeddingVectorOf(textsOf(rows)));
        if (similarity < kSimilarityThreshold)
            continue;
        hits.push_back(Hit{QJsonObject{{"id", rows.value(0).toString()},
                                       {"title", rows.value(1).toString()},
                                       {"original_text", rows.value(2).toString()},
                                       {"refined_text", rows.value(3).toString()},
                                       {"summary", textOrNull(rows.value(4))},
                                       {"similarity", similarity},
                                       {"match_type", "semantic"}},
                           rows.value(5).toString(), similarity});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        if (a.similarity != b.similarity)
            return a.similarity > b.similarity;
        return a.createdAt > b.createdAt;
    });
    QJsonArray results;
    for (std::size_t i = 0; i < hits.size() && i < std::size_t(kMaxHits); ++i)
        results.append(hits[i].row);
    replyJson(call, 200, QJsonObject{{"results", results}});
}

} // namespace

void registerSearchFunction(BackendContext &context)
{
    context.functions->add(QStringLiteral("search"), search, true);
}

} // namespace corvella::backend
