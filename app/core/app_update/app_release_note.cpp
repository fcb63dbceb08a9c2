/*
 * Converts one release note between the backend's JSON and the struct. Missing and null values are
 * accepted throughout, and an absent value is written back as null. Platform and group are read
 * but not written, so a note that has them does not survive a round trip unchanged.
 */
#include "core/app_update/app_release_note.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

namespace corvella {

namespace {

// Text that is no ISO date counts as absent, while a value of another type throws: "soon" gives
// none, 5 throws.
std::optional<QDateTime> releaseTime(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonFormatException(QStringLiteral("release note: ") + key + QStringLiteral(" is not text"));
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// Null instead of a left-out key keeps the set of keys in toJson() the same for any note.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

AppReleaseNote AppReleaseNote::fromJson(const QJsonObject &object)
{
    AppReleaseNote note;
    note.version = jsonread::optionalText(object, QStringLiteral("version"), "release note").value_or(QString());
    const QJsonValue build = object.value(QStringLiteral("build"));
    // Any JSON number is taken here; null and a missing key leave the build absent, and other
    // types throw.
    if (build.isDouble())
        note.build = jsonread::truncatedInteger(build);
    else if (!build.isUndefined() && !build.isNull())
        throw JsonFormatException(QStringLiteral("release note: build is not a number"));
    note.liveAt = releaseTime(object, QStringLiteral("live_at"));
    note.title = jsonread::trimmedTextIfAny(object, QStringLiteral("title"));
    note.notes = jsonread::trimmedTextIfAny(object, QStringLiteral("notes_md"));
    note.why = jsonread::trimmedTextIfAny(object, QStringLiteral("why"));
    note.learnPostSlug = jsonread::trimmedTextIfAny(object, QStringLiteral("learn_post_slug"));
    // Compared with the JSON value itself, so 1 or the text "true" leaves it off.
    note.showOnOpen = object.value(QStringLiteral("show_on_open")) == QJsonValue(true);
    note.platform = jsonread::trimmedTextIfAny(object, QStringLiteral("platform"));
    note.groupId = jsonread::trimmedTextIfAny(object, QStringLiteral("group_id"));
    return note;
}

QJsonObject AppReleaseNote::toJson() const
{
    // JSON numbers are doubles here, which hold a build exactly up to 2^53.
    return QJsonObject{
        {QStringLiteral("version"), version},
        {QStringLiteral("build"), build ? QJsonValue(double(*build)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("live_at"), liveAt ? QJsonValue(liveAt->toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("title"), textOrNull(title)},
        {QStringLiteral("notes_md"), textOrNull(notes)},
        {QStringLiteral("why"), textOrNull(why)},
        {QStringLiteral("learn_post_slug"), textOrNull(learnPostSlug)},
        {QStringLiteral("show_on_open"), showOnOpen},
    };
}

} // namespace corvella
