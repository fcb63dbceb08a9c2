/*
 * Reads values of an expected type out of variants by comparing the stored type first, because
 * QVariant's own conversions would accept too much, such as a number read as text. The overloads
 * with a fallback build on those that return an optional.
 */
#include "host/shell/shell_arguments.h"

namespace corvella {

QVariantMap shellArgumentMap(const QVariant &argument)
{
    if (argument.metaType() != QMetaType::fromType<QVariantMap>())
        return {};
    return argument.toMap();
}

std::optional<QString> shellString(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    // An empty text under the key is still a text and is returned, so the fallback does not
    // replace it.
    return value.toString();
}

QString shellString(const QVariantMap &map, const QString &key, const QString &fallback)
{
    return shellString(map, key).value_or(fallback);
}

std::optional<qint64> shellInt(const QVariant &value)
{
    // Each of these types fits qint64 unchanged. A double is refused even when whole: 3.0 gives
    // nothing.
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

qint64 shellInt(const QVariantMap &map, const QString &key, qint64 fallback)
{
    return shellInt(map.value(key)).value_or(fallback);
}

bool shellBool(const QVariantMap &map, const QString &key, bool fallback)
{
    const QVariant value = map.value(key);
    // A missing key gives an invalid variant, which fails here too; so does the number 1, though
    // toBool would make it true.
    if (value.metaType() != QMetaType::fromType<bool>())
        return fallback;
    return value.toBool();
}

QVariantMap shellTextMap(const QVariant &argument)
{
    const QVariantMap map = shellArgumentMap(argument);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().metaType() != QMetaType::fromType<QString>())
            return {};
    }
    return map;
}

} // namespace corvella
