#pragma once

// What the tables of the local cache database share: the JSON form of stored payloads and the failure log
// line.

#include "core/db/sqlite_connection.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <exception>

namespace corvella {

inline const QString kLocalCacheLogTag = QStringLiteral("LocalCache");

QString cacheErrorText(const std::exception &error);
// Logs "[LocalCache] <operation> failed: <error>".
void logCacheFailure(const QString &operation, const std::exception &error);

// JSON text of any JSON value, scalars included (a document can only hold an object or an array).
QByteArray encodeCacheValue(const QJsonValue &value);
// The JSON value of a stored payload. Throws LocalCacheError when it is not exactly one JSON value.
QJsonValue decodeCacheValue(const QByteArray &text);
// The same, for payloads that must be objects.
QJsonObject decodeCacheObject(const QByteArray &text);

} // namespace corvella
