/*
 * Asks the server for things derived from saved notes and checks each reply before handing it on.
 * The methods differ in how they treat trouble: search and studySet reject a malformed reply,
 * noteSuggestions turns a refusal into an empty result, and whoSpokeNames turns any failure into
 * one. The object keeps no state between calls beyond the client reference.
 */
#include "core/api/notes_api.h"

#include "core/api/api_failures.h"
#include "core/api/api_fields.h"
#include "core/errors/error_helpers.h"

namespace corvella {

NotesApi::NotesApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

QCoro::Task<QList<SearchResult>> NotesApi::search(QString query)
{
    const QJsonObject body{{QStringLiteral("query"), query}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("search"), body);
    const QJsonArray results = replyread::requiredList(ApiClient::asMap(response.data), QStringLiteral("results"));
    QList<SearchResult> hits;
    hits.reserve(results.size());
    // One entry of the wrong type fails the whole search; the hits gathered before it are dropped
    // with the list.
    for (const QJsonValue &entry : results) {
        if (!entry.isObject())
            throw ReplyTypeError(QStringLiteral("A search result is not an object"));
        hits.append(SearchResult::fromJson(entry.toObject()));
    }
    co_return hits;
}

QCoro::Task<std::optional<NoteSuggestions>> NotesApi::noteSuggestions(QString noteId)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId}};
    // Optional so that it can be filled inside the try and read after it. Past the failure check
    // below it is sure to hold a value.
    std::optional<FunctionResponse> response;
    std::exception_ptr failure;
    try {
        QCoro::Task<FunctionResponse> sending = m_api.invoke(QStringLiteral("note-suggestions"), body);
        response = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Refused for this note (not the caller's, or suggestions withheld): nothing to suggest, not a failure.
        const std::optional<FunctionError> function = functionErrorOf(failure);
        // Only status 403 means no suggestions. A 500, or a failure that is not a FunctionError,
        // is rethrown to the caller.
        if (function && function->status() == 403)
            co_return std::nullopt;
        std::rethrow_exception(failure);
    }
    const QJsonObject reply = ApiClient::asMap(response->data);
    // A reply without an items array also counts as no suggestions, while an empty array still
    // goes to fromJson.
    if (!reply.value(QStringLiteral("items")).isArray())
        co_return std::nullopt;
    co_return NoteSuggestions::fromJson(reply);
}

QCoro::Task<bool> NotesApi::regenerateOverview(QString noteId, std::optional<QString> language)
{
    QJsonObject body{{QStringLiteral("noteId"), noteId}};
    // "ORIGINAL" is not sent as a language: the field is left out, just as when no language was
    // given.
    if (language && *language != QLatin1String("ORIGINAL"))
        body.insert(QStringLiteral("language"), *language);
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("overview"), body);
    const QJsonValue data = response.json();
    // The comparison is strict on type: a missing field, the number 1 or the string "true" all
    // give false, as does a body that is not an object.
    co_return data.isObject() && data.toObject().value(QStringLiteral("cached")) == QJsonValue(true);
}

QCoro::Task<std::optional<QJsonArray>> NotesApi::whoSpokeNames(QString noteId)
{
    try {
        const QJsonObject body{{QStringLiteral("noteId"), noteId}};
        const FunctionResponse response = co_await m_api.invoke(QStringLiteral("who-spoke-names"), body);
        const QJsonValue voices = ApiClient::asMap(response.data).value(QStringLiteral("voices"));
        if (voices.isArray())
            co_return voices.toArray();
    } catch (...) {
        // The speaker names are a hint; without them the note shows generic labels.
    }
    // Reached after a swallowed failure and also when the reply has no voices array, so the caller
    // cannot tell the two apart. An empty array is returned above as a value.
    co_return std::nullopt;
}

QCoro::Task<QJsonObject> NotesApi::applySpeakerRename(QString noteId, QJsonArray renames)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId}, {QStringLiteral("renames"), renames}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("apply-speaker-rename"), body);
    co_return ApiClient::asMap(response.data);
}

QCoro::Task<QJsonObject> NotesApi::studySet(QString kind, QString locale, QString noteId, QString requestId,
                                            QString title)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("locale"), locale},
                           {QStringLiteral("requestId"), requestId}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("study-set"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    // Exactly 200 is required, unlike the 2xx range used for imports: a 201 throws even with a
    // sessionId, and so does a 200 without a string sessionId. The exception carries the reply's
    // code and the status.
    if (response.status != 200 || !reply.value(QStringLiteral("sessionId")).isString())
        throw StudySetException(replyCodeOf(reply), response.status);
    co_return reply;
}

} // namespace corvella
