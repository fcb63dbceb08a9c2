/*
 * Converts a web source between JSON and SearchResult; the two directions use the same three keys,
 * so a key renamed in one must be renamed in the other.
 */
#include "domain/chat/models/chat_web_source.h"

#include "core/models/json_read.h"

namespace corvella::chat {

SearchResult SearchResult::fromJson(const QJsonObject &object)
{
    constexpr const char *where = "web source";
    SearchResult result;
    result.title = jsonread::optionalText(object, QStringLiteral("title"), where).value_or(QString());
    result.url = jsonread::optionalText(object, QStringLiteral("url"), where).value_or(QString());
    result.description = jsonread::optionalText(object, QStringLiteral("description"), where).value_or(QString());
    return result;
}

QJsonObject SearchResult::toJson() const
{
    // Empty fields are written as empty strings, not left out.
    return {{QStringLiteral("title"), title}, {QStringLiteral("url"), url}, {QStringLiteral("description"), description}};
}

} // namespace corvella::chat
