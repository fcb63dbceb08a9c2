/*
 * Builds JSON text by appending to one byte buffer that starts as an open brace. The typed writers
 * turn their value into JSON text and pass it to add, which places the comma, the key and the
 * colon; the closing brace comes only with toJson. Keys are not checked for repeats, so adding one
 * twice writes it twice.
 */
#include "core/models/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace corvella {

namespace {

// QJsonDocument's own forms: escaped text and the shortest number that reads back the same.
QByteArray encodedScalar(const QJsonValue &value)
{
    // QJsonDocument holds only an array or an object at the top, so the value is wrapped in an
    // array and the brackets are cut off: ["a"] becomes "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

OrderedJsonObject &OrderedJsonObject::add(const QString &key, const QByteArray &json)
{
    // A body longer than the opening brace already has a member, so a comma must come first.
    if (m_body.size() > 1)
        m_body += ',';
    m_body += encodedScalar(key) + ':' + json;
    return *this;
}

OrderedJsonObject &OrderedJsonObject::text(const QString &key, const QString &value)
{
    return add(key, encodedScalar(value));
}

OrderedJsonObject &OrderedJsonObject::text(const QString &key, const std::optional<QString> &value)
{
    return value ? text(key, *value) : null(key);
}

OrderedJsonObject &OrderedJsonObject::real(const QString &key, double value)
{
    // Must come before the suffix step: the encoder writes infinity as null, which would turn into
    // null.0.
    if (!std::isfinite(value))
        return null(key);
    QByteArray number = encodedScalar(value);
    // 12.0 is encoded as 12 and gains ".0"; 0.5 and exponent forms such as 1e+30 stay as they are.
    if (!number.contains('.') && !number.contains('e') && !number.contains('E'))
        number += ".0";
    return add(key, number);
}

OrderedJsonObject &OrderedJsonObject::real(const QString &key, const std::optional<double> &value)
{
    return value ? real(key, *value) : null(key);
}

OrderedJsonObject &OrderedJsonObject::integer(const QString &key, qint64 value)
{
    return add(key, QByteArray::number(value));
}

OrderedJsonObject &OrderedJsonObject::integer(const QString &key, const std::optional<qint64> &value)
{
    return value ? integer(key, *value) : null(key);
}

OrderedJsonObject &OrderedJsonObject::boolean(const QString &key, bool value)
{
    return add(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

OrderedJsonObject &OrderedJsonObject::raw(const QString &key, const QByteArray &json)
{
    return add(key, json);
}

OrderedJsonObject &OrderedJsonObject::null(const QString &key)
{
    return add(key, QByteArrayLiteral("null"));
}

QByteArray OrderedJsonObject::array(const QList<QByteArray> &elements)
{
    QByteArray json = "[";
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i > 0)
            json += ',';
        json += elements[i];
    }
    return json + ']';
}

} // namespace corvella
