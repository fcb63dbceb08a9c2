/*
 * Turns a JSON row into a TranslateSession, using two converters for text and times that the turn
 * model shares. Each field passes a type check or a converter that has a substitute value, so a
 * row with missing keys still gives a complete session.
 */
#include "domain/translate/models/translate_session.h"

#include "core/models/json_read.h"
#include "core/models/timestamp.h"

#include <QJsonDocument>

namespace corvella {

QString translateTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Seventeen significant digits keep any two different doubles apart. The 'g' form drops
    // trailing zeros, so 5 reads as "5", while 0.1 reads as "0.10000000000000001".
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("null");
}

QDateTime translateLocalTime(const QJsonValue &value, const QDateTime &fallback)
{
    if (!value.isString())
        return fallback;
    const std::optional<Timestamp> parsed = Timestamp::tryParse(value.toString());
    return parsed ? parsed->toLocal().toDateTime() : fallback;
}

TranslateSession TranslateSession::fromJson(const QJsonObject &row, const QDateTime &now)
{
    TranslateSession session;
    session.id = translateTextForm(row.value(QStringLiteral("id")));
    session.langA = translateTextForm(row.value(QStringLiteral("lang_a")));
    session.langB = translateTextForm(row.value(QStringLiteral("lang_b")));
    // Title and note id are set only from real strings. Passing them through translateTextForm
    // would turn a null note id into the text "null", and an unsaved conversation would look
    // saved.
    const QJsonValue title = row.value(QStringLiteral("title"));
    if (title.isString())
        session.title = title.toString();
    const QJsonValue noteId = row.value(QStringLiteral("note_id"));
    if (noteId.isString())
        session.noteId = noteId.toString();
    const QJsonValue count = row.value(QStringLiteral("turn_count"));
    session.turnCount = count.isDouble() ? int(jsonread::truncatedInteger(count)) : 0;
    session.createdAt = translateLocalTime(row.value(QStringLiteral("created_at")), now);
    session.updatedAt = translateLocalTime(row.value(QStringLiteral("updated_at")), now);
    return session;
}

TranslateSession TranslateSession::fromJson(const QJsonObject &row)
{
    return fromJson(row, QDateTime::currentDateTime());
}

} // namespace corvella
