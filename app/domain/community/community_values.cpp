#include "domain/community/community_values.h"

#include "core/db/note_row.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace corvella {

QString communityText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return {};
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers read as the backend wrote them ("12", not "12.0" or "1.2e+01").
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::String: return value.toString();
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

std::optional<QString> communityTextOrNull(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString text = communityText(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

qint64 communityInt(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(number) || std::fabs(number) > 9e18)
        return 0;
    return qint64(std::trunc(number));
}

bool communityFlag(const QJsonValue &value) { return value.isBool() && value.toBool(); }

QDateTime communityDate(const QJsonValue &value, const QDateTime &now)
{
    const std::optional<qint64> millis = parseIsoMillis(communityText(value));
    if (!millis)
        return now;
    // Kept in UTC: a local time would look the zone up again for every row (glibc re-reads the zone file),
    // which showed in opening a thread of thousands of replies; views convert when they show a date.
    return QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC);
}

} // namespace corvella
