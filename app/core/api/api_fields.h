#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// Pieces of request bodies and replies that several endpoint families share.

// Sets the key only when a value is given: the server tells a missing key from an empty one.
void insertIfGiven(QJsonObject &body, const char *key, const std::optional<QString> &value);

QString base64Of(const QByteArray &bytes);

// The "code" text of a reply or error object; "failed" when it has none.
QString replyCodeOf(const std::optional<QJsonObject> &object);

} // namespace corvella
