#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvella {

// Writes one JSON object without whitespace, its keys in the order they are added. Local files whose key
// order and number forms are fixed use it: QJsonObject sorts its keys, and QJsonDocument writes 12.0 as 12.
class OrderedJsonObject
{
public:
    OrderedJsonObject &text(const QString &key, const QString &value);
    OrderedJsonObject &text(const QString &key, const std::optional<QString> &value);
    // A number written with a fraction: 12.0, 0.5. A value that is not finite is written as null.
    OrderedJsonObject &real(const QString &key, double value);
    OrderedJsonObject &real(const QString &key, const std::optional<double> &value);
    OrderedJsonObject &integer(const QString &key, qint64 value);
    OrderedJsonObject &integer(const QString &key, const std::optional<qint64> &value);
    OrderedJsonObject &boolean(const QString &key, bool value);
    // A value already encoded as JSON text (an array or object written by another writer).
    OrderedJsonObject &raw(const QString &key, const QByteArray &json);
    OrderedJsonObject &null(const QString &key);

    QByteArray toJson() const { return m_body + '}'; }

    // A JSON array of already-encoded values.
    static QByteArray array(const QList<QByteArray> &elements);

private:
    OrderedJsonObject &add(const QString &key, const QByteArray &json);

    QByteArray m_body = "{";
};

} // namespace corvella
