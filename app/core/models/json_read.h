#pragma once

// Small readers shared by the parsers of backend rows (notes, overviews, folders).

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace corvella::jsonread {

// The value under key as text: empty when the key is missing or null. Any other JSON type throws
// JsonFormatException naming where and the key.
std::optional<QString> optionalText(const QJsonObject &object, const QString &key, const char *where);

// Optional text, trimmed; empty (and absent) when nothing is left after trimming.
std::optional<QString> trimmedText(const QJsonObject &object, const QString &key, const char *where);

// The lenient form for readers that take what they can: the text trimmed, none when the value is missing, is
// not text, or is blank. Never throws.
std::optional<QString> trimmedTextIfAny(const QJsonObject &object, const QString &key);

// True for a JSON number with an integral value that fits in 64 bits. JSON text does not keep 1 and 1.0
// apart once parsed, so an integral number counts as an integer.
bool isInteger(const QJsonValue &value);

// A JSON number truncated toward zero and clamped to 64 bits. Only call for numbers.
qint64 truncatedInteger(const QJsonValue &value);

// True when text is empty after trimming.
bool isBlank(const QString &text);

} // namespace corvella::jsonread
