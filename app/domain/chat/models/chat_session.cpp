/*
 * Reads a conversation from its row and finds one that already asked a given question. A missing
 * id or an unreadable time rejects the row with an exception, while a count that is not an integer
 * only falls back to a default or to none. Both searches walk the list in the order given and
 * return a copy of the first match, so the caller's sorting decides which of several equal titles
 * wins.
 */
#include "domain/chat/models/chat_session.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

namespace corvella {

namespace {

constexpr const char *where = "chat session";

// An absent text and one that does not parse end in the same exception, which names the key.
Timestamp requiredTime(const QJsonObject &row, const QString &key)
{
    const std::optional<QString> text = jsonread::optionalText(row, key, where);
    const std::optional<Timestamp> time = text ? Timestamp::tryParse(*text) : std::nullopt;
    if (!time)
        throw JsonFormatException(QStringLiteral("%1: \"%2\" is not an ISO-8601 time").arg(QLatin1String(where), key));
    return *time;
}

std::optional<qint64> optionalInteger(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (jsonread::isInteger(value))
        return jsonread::truncatedInteger(value);
    return std::nullopt;
}

} // namespace

ChatSession ChatSession::fromJson(const QJsonObject &row)
{
    ChatSession session;
    const std::optional<QString> id = jsonread::optionalText(row, QStringLiteral("id"), where);
    if (!id)
        throw JsonFormatException(QStringLiteral("chat session: \"id\" is missing"));
    session.id = *id;
    session.title = jsonread::optionalText(row, QStringLiteral("title"), where);
    // A row without a scope or a kind reads as an ordinary chat over the whole library, so
    // isDocument is false for it and findTodaysAskSession can match it.
    session.scope = jsonread::optionalText(row, QStringLiteral("scope"), where).value_or(QStringLiteral("all"));
    // An unknown message count becomes 0, whereas an unknown note count below stays none and can
    // be told from a real 0.
    session.messageCount = optionalInteger(row, QStringLiteral("message_count")).value_or(0);
    session.createdAt = requiredTime(row, QStringLiteral("created_at"));
    session.lastMessageAt = requiredTime(row, QStringLiteral("last_message_at"));
    session.noteCount = optionalInteger(row, QStringLiteral("note_count"));
    session.firstNoteName = jsonread::optionalText(row, QStringLiteral("first_note_name"), where);
    session.kind = jsonread::optionalText(row, QStringLiteral("kind"), where).value_or(QStringLiteral("chat"));
    session.styleId = jsonread::optionalText(row, QStringLiteral("style_id"), where);
    session.styleName = jsonread::optionalText(row, QStringLiteral("style_name"), where);
    session.actionKey = jsonread::optionalText(row, QStringLiteral("action_key"), where);
    // Read only to check their type: a row carrying them with another type is not a session row.
    jsonread::optionalText(row, QStringLiteral("summary"), where);
    jsonread::optionalText(row, QStringLiteral("note_names"), where);
    session.practice = PracticeSet::tryParse(row.value(QStringLiteral("practice")));
    return session;
}

std::optional<ChatSession> findAskSession(const QList<ChatSession> &sessions, const QString &question)
{
    const QString wanted = question.trimmed();
    // Without this check a blank question would equal any blank title and open an unrelated chat.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const ChatSession &session : sessions) {
        // Titles are compared with case and inner spacing intact, and a session without a title
        // cannot match.
        if (!session.isDocument() && session.title && session.title->trimmed() == wanted)
            return session;
    }
    return std::nullopt;
}

std::optional<ChatSession> findTodaysAskSession(const QList<ChatSession> &sessions, const QString &question,
                                                const QDateTime &now)
{
    const QString wanted = question.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Both dates are taken in local time, and this one is fixed before the loop so that every
    // session is measured against the same day.
    const QDate today = now.toLocalTime().date();
    for (const ChatSession &session : sessions) {
        if (session.isDocument() || session.scope != QLatin1String("all"))
            continue;
        if (!session.title || session.title->trimmed() != wanted)
            continue;
        // The calendar day counts, not the time elapsed: a chat last used at 23:50 is no match at
        // 00:10, twenty minutes later.
        if (session.lastMessageAt.toDateTime().toLocalTime().date() == today)
            return session;
    }
    return std::nullopt;
}

} // namespace corvella
