/*
 * Builds a message from a row, strictly for the required texts and leniently for the rest. A
 * required text that is missing, or a time that does not parse, ends the read with an exception,
 * so no half-filled message reaches the caller. The list columns pass through listColumn and
 * parseList to each item type's own fromJson. Since toJson leaves out lists and rating, a message
 * written and read back comes without them.
 */
#include "domain/chat/models/chat_message.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella {

namespace {

constexpr const char *messageWhere = "chat message";

// Turns an absent text into an exception that names the key. An empty string is present and
// passes.
QString requiredMessageText(const QJsonObject &row, const char *key)
{
    const std::optional<QString> text = jsonread::optionalText(row, QString::fromLatin1(key), messageWhere);
    if (!text)
        throw JsonFormatException(QStringLiteral("chat message: \"%1\" is missing").arg(QLatin1String(key)));
    return *text;
}

// A column that holds a list: an array, or text that decodes to one. Anything else is no list.
std::optional<QJsonArray> listColumn(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray();
    // The bracket must be the very first character: text with a space before it is turned down
    // here, without being parsed.
    if (!value.isString() || !value.toString().startsWith(QLatin1Char('[')))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument decoded = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !decoded.isArray())
        return std::nullopt;
    return decoded.array();
}

// Item needs a static fromJson taking a QJsonObject. Elements that are not objects are skipped, so
// an array of two objects and a number gives two items, and an empty array gives an empty list
// rather than none.
template<class Item>
std::optional<QList<Item>> parseList(const QJsonValue &value)
{
    const std::optional<QJsonArray> array = listColumn(value);
    if (!array)
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue &element : *array) {
        if (element.isObject())
            items.append(Item::fromJson(element.toObject()));
    }
    return items;
}

} // namespace

ChatMessage ChatMessage::fromJson(const QJsonObject &row)
{
    ChatMessage message;
    message.id = requiredMessageText(row, "id");
    message.sessionId = requiredMessageText(row, "session_id");
    message.role = requiredMessageText(row, "role");
    message.content = requiredMessageText(row, "content");
    const std::optional<Timestamp> created = Timestamp::tryParse(requiredMessageText(row, "created_at"));
    if (!created)
        throw JsonFormatException(QStringLiteral("chat message: \"created_at\" is not an ISO-8601 time"));
    message.createdAt = *created;
    message.sources = parseList<chat::SearchResult>(row.value(QStringLiteral("sources")));
    message.images = parseList<chat::ImageResult>(row.value(QStringLiteral("images")));
    message.noteSources = parseList<NoteSource>(row.value(QStringLiteral("note_sources")));
    // A rating that is missing, null or not an integer leaves the member unset instead of
    // rejecting the row.
    const QJsonValue feedback = row.value(QStringLiteral("feedback"));
    if (jsonread::isInteger(feedback))
        message.feedback = jsonread::truncatedInteger(feedback);
    return message;
}

QJsonObject ChatMessage::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("session_id"), sessionId},
            {QStringLiteral("role"), role},
            {QStringLiteral("content"), content},
            {QStringLiteral("created_at"), createdAt.toIsoString()}};
}

bool ChatMessage::isFailedAnswer() const
{
    // The role is checked too, so a user's question that quotes the same sentence does not count
    // as a failed answer.
    return role == QLatin1String("assistant") && isStoredFailureText(content);
}

bool isStoredFailureText(const QString &text)
{
    // The comparison is exact, including case and punctuation, so this literal has to stay
    // identical to the stored sentence for failed answers to be recognised.
    return text.trimmed() == QLatin1String("I was unable to generate a response. Please try again.");
}

} // namespace corvella
