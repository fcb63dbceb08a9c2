/*
 * Builds the update record from a backend reply and writes it as cache text that the same reader,
 * fromServer(), can take back. Both forms therefore have to keep the same key names. The installed
 * build and version come from the caller, not from the JSON. The record keeps the state as
 * received, and state() weighs the grace deadline against the clock on each call, so a record can
 * become required without being replaced.
 */
#include "core/app_update/app_update_info.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella {

namespace {

std::optional<QString> replyText(const QJsonObject &object, const QString &key, const char *where)
{
    return jsonread::optionalText(object, key, where);
}

// Missing and null mean no build; any other value that is not a number throws and so fails the
// whole reply.
std::optional<qint64> replyBuild(const QJsonObject &object, const char *where)
{
    const QJsonValue value = object.value(QStringLiteral("build"));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw JsonFormatException(QLatin1String(where) + QStringLiteral(": build is not a number"));
    return jsonread::truncatedInteger(value);
}

// Text that does not parse as a date gives none instead of throwing. For asks_from this means a
// grace state without a deadline, which state() leaves at grace.
std::optional<QDateTime> replyTime(const QJsonObject &object, const QString &key, const char *where)
{
    const std::optional<QString> text = replyText(object, key, where);
    if (!text)
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// One JSON value as compact text; the cache keeps its keys in a fixed order, which QJsonObject does not.
QByteArray jsonText(const QJsonValue &value)
{
    // QJsonDocument takes only an array or object at the top, so the value is wrapped in an array
    // and the brackets are cut off again: ["a"] becomes "a" with its quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// The values must already be JSON text, as they are inserted unchanged; only the keys are quoted
// here. The members version with "2.0" in quotes and build with 7 give
// {"version":"2.0","build":7}.
QByteArray orderedObject(const QList<QPair<const char *, QByteArray>> &members)
{
    QByteArray text("{");
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            text += ',';
        text += jsonText(QString::fromLatin1(members.at(i).first)) + ':' + members.at(i).second;
    }
    return text + '}';
}

// Written digit by digit from the integer, without the detour through a double.
QByteArray buildText(const std::optional<qint64> &build)
{
    return build ? QByteArray::number(*build) : QByteArrayLiteral("null");
}

QByteArray cachedText(const std::optional<QString> &text)
{
    return text ? jsonText(*text) : QByteArrayLiteral("null");
}

} // namespace

QString appUpdateStateWire(AppUpdateState state)
{
    switch (state) {
    case AppUpdateState::available:
        return QStringLiteral("available");
    case AppUpdateState::grace:
        return QStringLiteral("grace");
    case AppUpdateState::required:
        return QStringLiteral("required");
    // Leaves the switch for the text below, which also serves a value outside the enum.
    case AppUpdateState::upToDate:
        break;
    }
    return QStringLiteral("up_to_date");
}

AppUpdateState appUpdateStateFromWire(const QString &wire)
{
    // Compares against appUpdateStateWire(), so the spelling of the states stands in one place. A
    // new state has to be added to this list as well, or its text reads as up to date.
    for (AppUpdateState state : {AppUpdateState::available, AppUpdateState::grace, AppUpdateState::required}) {
        if (wire == appUpdateStateWire(state))
            return state;
    }
    return AppUpdateState::upToDate;
}

AppUpdateState AppUpdateInfo::state(const QDateTime &now) const
{
    // The deadline itself already counts as passed: with asksFrom equal to now the result is
    // required. Without a deadline grace stays grace.
    if (storedState == AppUpdateState::grace && asksFrom && *asksFrom <= now)
        return AppUpdateState::required;
    return storedState;
}

std::optional<QString> AppUpdateInfo::message(const QString &stateKey, const QString &language, const QString &field) const
{
    const QJsonValue byLanguage = messages.value(stateKey);
    if (!byLanguage.isObject())
        return std::nullopt;
    QJsonValue entry = byLanguage.toObject().value(language);
    // English steps in only when the language has no entry at all. An entry that is there but
    // lacks the field, or holds it blank, gives none.
    if (entry.isUndefined())
        entry = byLanguage.toObject().value(QStringLiteral("en"));
    if (!entry.isObject())
        return std::nullopt;
    const QJsonValue value = entry.toObject().value(field);
    if (!value.isString() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    QString text = value.toString().trimmed();
    // Without a known latest version the placeholder is simply removed.
    text.replace(QStringLiteral("{version}"), latestVersion.value_or(QString()));
    text.replace(QStringLiteral("{date}"), QString());
    text.replace(QStringLiteral("{app}"), QStringLiteral("Corvella"));
    return text;
}

AppUpdateInfo AppUpdateInfo::fromServer(const QJsonObject &reply, std::optional<qint64> installedBuild,
                                        const QString &installedVersion)
{
    AppUpdateInfo info;
    info.installedBuild = installedBuild;
    info.installedVersion = installedVersion;
    // A reply without a state reads as up to date, as the empty text matches none of the known
    // states.
    info.storedState = appUpdateStateFromWire(replyText(reply, QStringLiteral("state"), "update check").value_or(QString()));
    const QJsonValue latest = reply.value(QStringLiteral("latest"));
    if (latest.isObject()) {
        info.latestVersion = replyText(latest.toObject(), QStringLiteral("version"), "latest");
        info.latestBuild = replyBuild(latest.toObject(), "latest");
    }
    const QJsonValue minimum = reply.value(QStringLiteral("minimum"));
    if (minimum.isObject()) {
        info.minimumVersion = replyText(minimum.toObject(), QStringLiteral("version"), "minimum");
        info.minimumBuild = replyBuild(minimum.toObject(), "minimum");
        // The instant stays the same, only its zone changes; toCache() turns it back into UTC.
        if (std::optional<QDateTime> asksFrom = replyTime(minimum.toObject(), QStringLiteral("asks_from"), "minimum"))
            info.asksFrom = asksFrom->toLocalTime();
    }
    info.url = jsonread::trimmedText(reply, QStringLiteral("url"), "update check");
    const QJsonValue notes = reply.value(QStringLiteral("notes"));
    if (notes.isArray()) {
        // Elements that are not objects are skipped, but an object with a wrongly typed version,
        // build or date throws and takes the whole reply with it.
        for (const QJsonValue &note : notes.toArray()) {
            if (note.isObject())
                info.notes.append(AppReleaseNote::fromJson(note.toObject()));
        }
    }
    const QJsonValue messages = reply.value(QStringLiteral("messages"));
    if (messages.isObject())
        info.messages = messages.toObject();
    info.checkedAt = replyTime(reply, QStringLiteral("checked_at"), "update check");
    return info;
}

QByteArray AppUpdateInfo::toCache() const
{
    // The version decides: without one the member is null, even if a build is known.
    const QByteArray latest = latestVersion
        ? orderedObject({{"version", jsonText(*latestVersion)}, {"build", buildText(latestBuild)}})
        : QByteArrayLiteral("null");
    // In UTC, so the entry means the same instant after the device changes its time zone.
    const QByteArray asksFromText = asksFrom ? jsonText(asksFrom->toUTC().toString(Qt::ISODateWithMs)) : QByteArrayLiteral("null");
    const QByteArray minimum = minimumVersion
        ? orderedObject({{"version", jsonText(*minimumVersion)}, {"build", buildText(minimumBuild)}, {"asks_from", asksFromText}})
        : QByteArrayLiteral("null");
    QByteArray noteList("[");
    for (qsizetype i = 0; i < notes.size(); ++i) {
        // Platform and group are not kept, so notes read back from the cache come without them.
        const AppReleaseNote &note = notes.at(i);
        noteList += (i > 0 ? "," : "")
            + orderedObject({{"version", jsonText(note.version)},
                             {"build", buildText(note.build)},
                             {"live_at", note.liveAt ? jsonText(note.liveAt->toString(Qt::ISODateWithMs)) : QByteArrayLiteral("null")},
                             {"title", cachedText(note.title)},
                             {"notes_md", cachedText(note.notes)},
                             {"why", cachedText(note.why)},
                             {"learn_post_slug", cachedText(note.learnPostSlug)},
                             {"show_on_open", note.showOnOpen ? QByteArrayLiteral("true") : QByteArrayLiteral("false")}});
    }
    noteList += ']';
    // The state goes in as received, not as state() reads it now; whoever loads the entry weighs
    // the deadline again. fromServer() ignores installed_build and installed_version, which are
    // there for the notifier to tell whether the entry belongs to the running build.
    return orderedObject({{"state", jsonText(appUpdateStateWire(storedState))},
                          {"installed_build", buildText(installedBuild)},
                          {"installed_version", jsonText(installedVersion)},
                          {"latest", latest},
                          {"minimum", minimum},
                          {"url", cachedText(url)},
                          {"notes", noteList},
                          {"messages", jsonText(messages)},
                          {"checked_at", checkedAt ? jsonText(checkedAt->toUTC().toString(Qt::ISODateWithMs)) : QByteArrayLiteral("null")}});
}

} // namespace corvella
