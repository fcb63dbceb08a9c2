/*
 * Reads and writes an image result's texts under the same JSON keys, with an absent text held as
 * an empty string and written back as one, so toJson's object has the same set of keys for every
 * result.
 */
#include "domain/chat/models/chat_image_result.h"

#include "core/models/json_read.h"

namespace corvella::chat {

namespace {

// The fallback to an empty string lets fromJson assign each member directly, without telling a
// missing text from an empty one.
QString imageText(const QJsonObject &object, const char *key)
{
    return jsonread::optionalText(object, QString::fromLatin1(key), "image result").value_or(QString());
}

} // namespace

ImageResult ImageResult::fromJson(const QJsonObject &object)
{
    ImageResult result;
    result.title = imageText(object, "title");
    result.pageUrl = imageText(object, "pageUrl");
    result.thumbnailUrl = imageText(object, "thumbnailUrl");
    result.imageUrl = imageText(object, "imageUrl");
    result.source = imageText(object, "source");
    return result;
}

QJsonObject ImageResult::toJson() const
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("pageUrl"), pageUrl},
            {QStringLiteral("thumbnailUrl"), thumbnailUrl},
            {QStringLiteral("imageUrl"), imageUrl},
            {QStringLiteral("source"), source}};
}

} // namespace corvella::chat
