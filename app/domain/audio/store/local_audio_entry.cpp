/*
 * Reads and writes the index form of a local recording, makes changed copies of it and derives the
 * paths and durations that follow from its fields. fromJson checks each value through small
 * helpers that throw LocalAudioIndexError, so an entry is either read whole or not at all. The
 * trimmed and playback copies have no fields of their own: their names come from filePath, and a
 * changed path changes them too.
 */
#include "domain/audio/store/local_audio_entry.h"

#include "core/models/json_read.h"
#include "core/models/ordered_json.h"

#include <QFileInfo>
#include <QJsonValue>

namespace corvella {

namespace {

QJsonValue required(const QJsonObject &json, const QString &key)
{
    // value() gives Undefined for an absent key. Null is refused as well, so the callers only have
    // the type left to check.
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        throw LocalAudioIndexError(("entry without \"" + key + "\"").toStdString());
    return value;
}

QString requiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = required(json, key);
    if (!value.isString())
        throw LocalAudioIndexError(("\"" + key + "\" is not text").toStdString());
    return value.toString();
}

double requiredNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = required(json, key);
    // QJsonValue reports whole numbers as doubles too, so 5 and 5.0 both pass.
    if (!value.isDouble())
        throw LocalAudioIndexError(("\"" + key + "\" is not a number").toStdString());
    return value.toDouble();
}

Timestamp requiredTime(const QJsonObject &json, const QString &key)
{
    // Text that is present but does not parse fails the entry, just as a missing time does.
    const std::optional<Timestamp> time = Timestamp::tryParse(requiredText(json, key));
    if (!time)
        throw LocalAudioIndexError(("\"" + key + "\" is not a time").toStdString());
    return *time;
}

// Missing or null gives the fallback; any other type than the expected one fails the entry.
bool optionalFlag(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return false;
    if (!value.isBool())
        throw LocalAudioIndexError(("\"" + key + "\" is not true or false").toStdString());
    return value.toBool();
}

std::optional<qint64> optionalMs(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // No bound is a normal state, kept apart from 0, which is a real position at the start of the
    // recording.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw LocalAudioIndexError(("\"" + key + "\" is not a number").toStdString());
    return jsonread::truncatedInteger(value);
}

} // namespace

QString pathStem(const QString &path)
{
    // Only the last dot counts: "memo.v2.m4a" gives "memo.v2".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(dot);
}

LocalAudioEntryChanges LocalAudioEntryChanges::movedTo(QString filePath)
{
    // Only the path is set, so copyWith keeps the size, duration and trim bounds. The file itself
    // is not moved here.
    LocalAudioEntryChanges changes;
    changes.filePath = std::move(filePath);
    return changes;
}

LocalAudioEntryChanges LocalAudioEntryChanges::usedAt(Timestamp time)
{
    LocalAudioEntryChanges changes;
    changes.lastAccessedAt = time;
    return changes;
}

LocalAudioEntryChanges LocalAudioEntryChanges::status(QString transcriptStatus)
{
    LocalAudioEntryChanges changes;
    changes.transcriptStatus = std::move(transcriptStatus);
    return changes;
}

LocalAudioEntryChanges LocalAudioEntryChanges::trim(std::optional<qint64> startMs, std::optional<qint64> endMs)
{
    LocalAudioEntryChanges changes;
    // Assigning an optional, even an empty one, fills the outer optional. Both bounds are
    // therefore always replaced together, and trim(std::nullopt, std::nullopt) removes the trim.
    changes.trimStartMs = startMs;
    changes.trimEndMs = endMs;
    return changes;
}

LocalAudioEntry LocalAudioEntry::copyWith(const LocalAudioEntryChanges &changes) const
{
    LocalAudioEntry copy = *this;
    if (changes.filePath)
        copy.filePath = *changes.filePath;
    if (changes.lastAccessedAt)
        copy.lastAccessedAt = *changes.lastAccessedAt;
    if (changes.transcriptStatus)
        copy.transcriptStatus = *changes.transcriptStatus;
    // The outer optional says whether to change the bound, the inner one is its new value. Testing
    // the inner one instead would make a bound impossible to clear.
    if (changes.trimStartMs)
        copy.trimStartMs = *changes.trimStartMs;
    if (changes.trimEndMs)
        copy.trimEndMs = *changes.trimEndMs;
    return copy;
}

QString LocalAudioEntry::trimmedFilePath() const
{
    // With both bounds set, "take.wav" gives "take.trimmed.m4a"; with one or none it stays
    // "take.wav". Whether the trimmed file exists is not checked.
    return isTrimmed() ? pathStem(filePath) + QStringLiteral(".trimmed.m4a") : filePath;
}

QString LocalAudioEntry::playbackEnhancedPath() const
{
    // "take.wav" gives "take.playback.mp3". The name ignores the trim bounds, as the playback copy
    // covers the whole recording.
    return pathStem(filePath) + QStringLiteral(".playback.mp3");
}

double LocalAudioEntry::effectiveDurationSeconds() const
{
    // Bounds of 1500 and 4000 ms give 2.5 seconds. The end must not lie before the start, or the
    // result is negative.
    return isTrimmed() ? double(*trimEndMs - *trimStartMs) / 1000.0 : durationSeconds;
}

bool LocalAudioEntry::hasCompletePlaybackFile(int uploadAudioKbps) const
{
    const QFileInfo playback(playbackEnhancedPath());
    return playback.isFile() && playbackFileLooksComplete(playback.size(), durationSeconds, uploadAudioKbps);
}

bool LocalAudioEntry::playbackFileLooksComplete(qint64 bytes, double durationSeconds, int uploadAudioKbps)
{
    // Tested before the duration, so an empty file fails even when the duration is unknown.
    if (bytes <= 0)
        return false;
    // Written as a negation so that NaN lands here too. Without a usable duration there is no
    // expected size to compare with.
    if (!(durationSeconds > 0))
        return true;
    // Kilobits per second become bytes per second: at 64 kbit/s that is 8000, so 60 seconds should
    // give 480000 bytes and 432000 are enough.
    return double(bytes) >= durationSeconds * (uploadAudioKbps * 1000.0 / 8.0) * 0.9;
}

QByteArray LocalAudioEntry::toJson() const
{
    // The keys have to match those fromJson reads, and the times have to be text that
    // Timestamp::tryParse accepts, or a written entry could not be loaded again.
    return OrderedJsonObject()
        .text(QStringLiteral("noteId"), noteId)
        .text(QStringLiteral("filePath"), filePath)
        .real(QStringLiteral("durationSeconds"), durationSeconds)
        .integer(QStringLiteral("bytes"), bytes)
        .text(QStringLiteral("createdAt"), createdAt.toLocalIsoText())
        .text(QStringLiteral("lastAccessedAt"), lastAccessedAt.toLocalIsoText())
        .text(QStringLiteral("transcriptStatus"), transcriptStatus)
        .boolean(QStringLiteral("lowVolumeDetected"), lowVolumeDetected)
        .boolean(QStringLiteral("tabletopMode"), tabletopMode)
        .integer(QStringLiteral("trimStartMs"), trimStartMs)
        .integer(QStringLiteral("trimEndMs"), trimEndMs)
        .toJson();
}

LocalAudioEntry LocalAudioEntry::fromJson(const QJsonObject &json)
{
    LocalAudioEntry entry;
    entry.noteId = requiredText(json, QStringLiteral("noteId"));
    entry.filePath = requiredText(json, QStringLiteral("filePath"));
    entry.durationSeconds = requiredNumber(json, QStringLiteral("durationSeconds"));
    // requiredNumber checks presence and type first; the number is then wrapped again because
    // truncatedInteger takes a JSON value.
    entry.bytes = jsonread::truncatedInteger(QJsonValue(requiredNumber(json, QStringLiteral("bytes"))));
    entry.createdAt = requiredTime(json, QStringLiteral("createdAt"));
    entry.lastAccessedAt = requiredTime(json, QStringLiteral("lastAccessedAt"));
    const QJsonValue status = json.value(QStringLiteral("transcriptStatus"));
    // Absent or null keeps the field's default, "none".
    if (!status.isUndefined() && !status.isNull()) {
        if (!status.isString())
            throw LocalAudioIndexError("\"transcriptStatus\" is not text");
        entry.transcriptStatus = status.toString();
    }
    entry.lowVolumeDetected = optionalFlag(json, QStringLiteral("lowVolumeDetected"));
    entry.tabletopMode = optionalFlag(json, QStringLiteral("tabletopMode"));
    entry.trimStartMs = optionalMs(json, QStringLiteral("trimStartMs"));
    entry.trimEndMs = optionalMs(json, QStringLiteral("trimEndMs"));
    // One bound without the other is accepted; isTrimmed() is then false and the whole recording
    // counts.
    return entry;
}

} // namespace corvella
