#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace corvella {

// Reading what the app sends on the shell channel: an argument that is not a map counts as an empty map, and
// a missing key or a value of another type takes the default. Integers and doubles are kept apart (a double is
// not an Int), and so are numbers and Bools.
QVariantMap shellArgumentMap(const QVariant &argument);
std::optional<QString> shellString(const QVariantMap &map, const QString &key);
QString shellString(const QVariantMap &map, const QString &key, const QString &fallback);
std::optional<qint64> shellInt(const QVariant &value);
qint64 shellInt(const QVariantMap &map, const QString &key, qint64 fallback);
bool shellBool(const QVariantMap &map, const QString &key, bool fallback);
// A map of texts only; any other value empties it all.
QVariantMap shellTextMap(const QVariant &argument);

} // namespace corvella
