/*
 * Reads a turn from JSON that may use either of two key spellings. camelElseSnake picks the value
 * where a field has both spellings, and a text, number or time reader then converts it, with a
 * substitute for what is missing.
 */
#include "domain/translate/models/translate_turn.h"

#include "domain/translate/models/translate_session.h"

namespace corvella {

namespace {

QJsonValue camelElseSnake(const QJsonObject &json, const char *camel, const char *snake)
{
    const QJsonValue first = json.value(QLatin1String(camel));
    return first.isNull() || first.isUndefined() ? json.value(QLatin1String(snake)) : first;
}

QString textOrEmpty(const QJsonValue &value)
{
    // translateTextForm alone would turn a missing text into the word "null", which would then
    // pass for something heard or translated.
    return value.isNull() || value.isUndefined() ? QString() : translateTextForm(value);
}

double secondsOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    // A number sent as text is accepted, so "2.5" gives 2.5. A missing value becomes the text
    // "null", which does not parse and gives 0.
    bool ok = false;
    const double parsed = translateTextForm(value).toDouble(&ok);
    return ok ? parsed : 0;
}

} // namespace

TranslateTurn TranslateTurn::fromJson(const QJsonObject &json, const QDateTime &now)
{
    TranslateTurn turn;
    turn.id = translateTextForm(json.value(QStringLiteral("id")));
    turn.fromLang = translateTextForm(camelElseSnake(json, "fromLang", "from_lang"));
    turn.toLang = translateTextForm(camelElseSnake(json, "toLang", "to_lang"));
    turn.heard = textOrEmpty(json.value(QStringLiteral("heard")));
    turn.translation = textOrEmpty(json.value(QStringLiteral("translation")));
    turn.durationS = secondsOf(camelElseSnake(json, "durationS", "duration_s"));
    // Only a JSON true counts as the flag, not 1 or "true"; without it, a text in voice_audio
    // marks the turn as voiced.
    turn.hasVoice = json.value(QStringLiteral("hasVoice")) == QJsonValue(true)
        || json.value(QStringLiteral("voice_audio")).isString();
    turn.createdAt = translateLocalTime(camelElseSnake(json, "createdAt", "created_at"), now);
    return turn;
}

TranslateTurn TranslateTurn::fromJson(const QJsonObject &json)
{
    return fromJson(json, QDateTime::currentDateTime());
}

TranslateTurn TranslateTurn::withVoice() const
{
    TranslateTurn copy = *this;
    copy.hasVoice = true;
    return copy;
}

} // namespace corvella
