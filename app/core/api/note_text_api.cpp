/*
 * Sends note text to the server to be refined, embedded or given a title, with one invoke per call
 * and no retry loop here. Failures of refine and generateTitle reach the caller, while embed
 * swallows them and ignores its reply.
 */
#include "core/api/note_text_api.h"

#include "core/api/api_fields.h"

namespace corvella {

NoteTextApi::NoteTextApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

QCoro::Task<RefineResult> NoteTextApi::refine(QString language, std::optional<QString> styleId, QString text)
{
    QJsonObject body{{QStringLiteral("text"), text}, {QStringLiteral("language"), language}};
    // The style is optional, so it stays out of the initializer, which holds the fields sent with
    // every request.
    insertIfGiven(body, "styleId", styleId);
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("refine"), body);
    co_return RefineResult::fromJson(ApiClient::asMap(response.data));
}

QCoro::Task<void> NoteTextApi::embed(QString noteId, QString text)
{
    try {
        const QJsonObject body{{QStringLiteral("text"), text}, {QStringLiteral("noteId"), noteId}};
        co_await m_api.invoke(QStringLiteral("embed"), body);
    } catch (...) {
        // Best effort: a note without an embedding is only missing from meaning search.
    }
}

QCoro::Task<QString> NoteTextApi::generateTitle(QString text)
{
    const QJsonObject body{{QStringLiteral("text"), text}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("title"), body);
    co_return replyread::requiredText(ApiClient::asMap(response.data), QStringLiteral("title"));
}

} // namespace corvella
