/*
 * Reads typed values out of parsed JSON for the row parsers, in two manners. The strict text
 * readers build on optionalText, which throws on a wrong type, while trimmedTextIfAny turns every
 * problem into no value. The number helpers split in the same way: isInteger tests,
 * truncatedInteger converts.
 */
#include "core/models/json_read.h"

#include "core/models/json_format_exception.h"

#include <QCborValue>
#include <cmath>
#include <limits>

namespace corvella::jsonread {

std::optional<QString> optionalText(const QJsonObject &object, const QString &key, const char *where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonFormatException(QStringLiteral("%1: \"%2\" is not text").arg(QLatin1String(where), key));
    // An empty string is returned as a set value; only trimmedText turns it into none.
    return value.toString();
}

std::optional<QString> trimmedText(const QJsonObject &object, const QString &key, const char *where)
{
    const std::optional<QString> text = optionalText(object, key, where);
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> trimmedTextIfAny(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool isInteger(const QJsonValue &value)
{
    // The CBOR conversion stores a whole number as an integer: 2.0 passes, 2.5 stays a double and
    // fails.
    return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
}

qint64 truncatedInteger(const QJsonValue &value)
{
    // Whole numbers skip the path through double, which loses digits above 2^53.
    if (isInteger(value))
        return value.toInteger();
    const double number = std::trunc(value.toDouble());
    if (std::isnan(number))
        return 0;
    // 2^63 as a double; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (number >= limit)
        return std::numeric_limits<qint64>::max();
    // -2^63 is itself a valid qint64, so only values below it are clamped.
    if (number < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace corvella::jsonread
