/*
 * Holds small helpers for request bodies and replies: absent optional texts are left out, bytes
 * become Base64 text, and a "code" that is missing or not text reads as "failed".
 */
#include "core/api/api_fields.h"

#include <QJsonValue>

namespace corvella {

void insertIfGiven(QJsonObject &body, const char *key, const std::optional<QString> &value)
{
    if (value)
        body.insert(QLatin1String(key), *value);
}

QString base64Of(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString replyCodeOf(const std::optional<QJsonObject> &object)
{
    if (object) {
        const QJsonValue code = object->value(QStringLiteral("code"));
        if (code.isString())
            return code.toString();
    }
    return QStringLiteral("failed");
}

} // namespace corvella
