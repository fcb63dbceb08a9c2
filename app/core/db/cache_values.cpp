#include "core/db/cache_values.h"

#include "logging/log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella {

QString cacheErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void logCacheFailure(const QString &operation, const std::exception &error)
{
    logLine(kLocalCacheLogTag, operation + QStringLiteral(" failed: ") + cacheErrorText(error));
}

QByteArray encodeCacheValue(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue decodeCacheValue(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError)
        throw LocalCacheError(("invalid JSON: " + error.errorString()).toStdString());
    const QJsonArray items = document.array();
    if (items.size() != 1)
        throw LocalCacheError("invalid JSON: not one value");
    return items.first();
}

QJsonObject decodeCacheObject(const QByteArray &text)
{
    // A stored object is parsed as it is: wrapping it in brackets, as a value of any kind needs, first copies the
    // whole payload, and a long transcript's is hundreds of kilobytes. Anything else is decoded as a value, so
    // that every payload that is not an object fails as it did.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    const QJsonValue value = decodeCacheValue(text);
    if (!value.isObject())
        throw LocalCacheError("payload is not a JSON object");
    return value.toObject();
}

} // namespace corvella
