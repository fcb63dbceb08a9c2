/*
 * Converts between DictationEntry and its two JSON forms: fromRow reads a backend row, while
 * fromLocal and toLocal read and write an object of the list on this device. A row without its
 * required values throws; such a local object gives none. Both readers share the same helpers for
 * optional text, seconds and times.
 */
#include "domain/dictation/models/dictation_entry.h"

#include "core/models/ordered_json.h"

#include <QJsonValue>

#include <cmath>
#include <stdexcept>

namespace corvella {

namespace {

// A missing key, null or a number gives none, while an empty string stays an empty string.
std::optional<QString> dictationOptionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A missing value or a number stored as text, such as "3.5", counts as 0.
double dictationSecondsOf(const QJsonValue &value)
{
    const double seconds = value.isDouble() ? value.toDouble() : 0;
    return std::isfinite(seconds) ? seconds : 0;
}

// A stored time: ISO-8601, with or without a zone; without one it is a local time.
QDateTime dictationTimeOf(const QJsonValue &value)
{
    if (!value.isString())
        return {};
    QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!at.isValid())
        return {};
    // With the device two hours ahead of UTC, a stored 10:00Z becomes 12:00 local time.
    return at.toLocalTime();
}

} // namespace

// These names are stored in the local list: after a rename, fromLocal would no longer recognise
// the old entries.
QString dictationKindName(DictationKind kind)
{
    switch (kind) {
    case DictationKind::written:
        return QStringLiteral("written");
    case DictationKind::notHeard:
        return QStringLiteral("notHeard");
    case DictationKind::failed:
        return QStringLiteral("failed");
    }
    return QString();
}

std::optional<DictationKind> dictationKindFromName(const QString &name)
{
    // The match is exact and case-sensitive. A new kind must be added to this list as well, or its
    // stored entries would be dropped on reading.
    for (DictationKind kind : {DictationKind::written, DictationKind::notHeard, DictationKind::failed}) {
        if (dictationKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

DictationEntry DictationEntry::fromRow(const QJsonObject &row)
{
    DictationEntry entry;
    const QJsonValue id = row.value(QStringLiteral("id"));
    entry.at = dictationTimeOf(row.value(QStringLiteral("created_at")));
    if (!id.isString() || !entry.at.isValid())
        throw std::invalid_argument("dictation row without an id or a creation time");
    entry.id = id.toString();
    entry.text = row.value(QStringLiteral("text")).toString();
    entry.app = dictationOptionalText(row, QStringLiteral("app_name"));
    entry.seconds = dictationSecondsOf(row.value(QStringLiteral("duration_seconds")));
    // The kind is not read from the row, since the table holds only written dictations; audio and
    // mime stay none.
    entry.kind = DictationKind::written;
    entry.outputLanguage = dictationOptionalText(row, QStringLiteral("output_language"));
    entry.outputStyle = dictationStyleFromWire(dictationOptionalText(row, QStringLiteral("output_style")));
    entry.inputLanguage = dictationOptionalText(row, QStringLiteral("input_language"));
    return entry;
}

std::optional<DictationEntry> DictationEntry::fromLocal(const QJsonObject &object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QDateTime at = dictationTimeOf(object.value(QStringLiteral("at")));
    const std::optional<DictationKind> kind = dictationKindFromName(object.value(QStringLiteral("kind")).toString());
    // All checks come before the entry is built, so a partly filled one is never returned.
    if (!id.isString() || id.toString().isEmpty() || !at.isValid() || !kind)
        return std::nullopt;
    DictationEntry entry;
    entry.id = id.toString();
    entry.at = at;
    entry.text = object.value(QStringLiteral("text")).toString();
    entry.app = dictationOptionalText(object, QStringLiteral("app"));
    entry.seconds = dictationSecondsOf(object.value(QStringLiteral("seconds")));
    entry.kind = *kind;
    entry.audio = dictationOptionalText(object, QStringLiteral("audio"));
    entry.mime = dictationOptionalText(object, QStringLiteral("mime"));
    // The output language, style and input language keep their defaults, because toLocal does not
    // store them.
    return entry;
}

QByteArray DictationEntry::toLocal() const
{
    OrderedJsonObject object;
    // Written without a zone, which dictationTimeOf reads back as local time. Milliseconds are
    // kept: 40 ms past 09:05:03 is stored as 09:05:03.040.
    object.text(QStringLiteral("id"), id)
        .text(QStringLiteral("at"), at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
        .text(QStringLiteral("text"), text)
        .text(QStringLiteral("app"), app)
        .real(QStringLiteral("seconds"), seconds)
        .text(QStringLiteral("kind"), dictationKindName(kind))
        .text(QStringLiteral("audio"), audio)
        .text(QStringLiteral("mime"), mime);
    return object.toJson();
}

} // namespace corvella
