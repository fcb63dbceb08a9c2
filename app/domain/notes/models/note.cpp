/*
 * Turns a JSON row into an immutable Note and writes parts of it back as JSON. Note::fromJson
 * fills one NoteFields value through the helpers above it and then moves it into shared, constant
 * storage that copies of the note point to. The helpers differ in strictness: the ids and the
 * created and updated times must be present and readable, optional fields may be absent, and list
 * readers skip some unusable elements. A JsonFormatException thrown by a helper is not caught
 * here, so it ends the reading of the whole row. copyWith starts from the stored fields and builds
 * a second note from them.
 */
#include "domain/notes/models/note.h"

#include "core/models/json_read.h"
#include "core/models/json_format_exception.h"

#include <algorithm>
#include <cmath>

namespace corvella {
namespace {

constexpr const char *rowContext = "note row";

// Returns the exception instead of throwing it, so that the throw stands visibly at the place of
// the check. With key "id" and problem "is missing" the message reads: note row: "id" is missing.
// The three parts are passed in one arg call, so a percent sign inside a key is not taken for a
// placeholder.
JsonFormatException formatError(const QString &key, const char *problem)
{
    return JsonFormatException(
        QStringLiteral("%1: \"%2\" %3").arg(QLatin1String(rowContext), key, QLatin1String(problem)));
}

QString requiredText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    // JSON null is a present value, so it is reported as "is not text", while an absent key is "is
    // missing". An empty string passes.
    if (!value.isString())
        throw formatError(key, value.isUndefined() ? "is missing" : "is not text");
    return value.toString();
}

QString textOrEmpty(const QJsonObject &row, const QString &key)
{
    return jsonread::optionalText(row, key, rowContext).value_or(QString());
}

std::optional<QString> optionalText(const QJsonObject &row, const QString &key)
{
    return jsonread::optionalText(row, key, rowContext);
}

Timestamp requiredTimestamp(const QJsonObject &row, const QString &key)
{
    // requiredText throws first, so a missing key or a number is reported as a text problem and
    // only unreadable text as a time problem.
    const std::optional<Timestamp> parsed = Timestamp::tryParse(requiredText(row, key));
    if (!parsed)
        throw formatError(key, "is not an ISO-8601 time");
    return *parsed;
}

// A time that may be missing or unreadable: text that does not parse gives nothing, another JSON type fails.
std::optional<Timestamp> lenientTimestamp(const QJsonObject &row, const QString &key)
{
    const std::optional<QString> text = optionalText(row, key);
    return text ? Timestamp::tryParse(*text) : std::nullopt;
}

// Stricter than the speaker and segment lists: one element that is not text fails the row. Tags
// are kept as stored, without trimming, and duplicates stay.
QStringList readTags(const QJsonObject &row)
{
    const QString key = QStringLiteral("tags");
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw formatError(key, "is not a list");
    QStringList tags;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            throw formatError(key, "holds an element that is not text");
        tags.append(element.toString());
    }
    return tags;
}

std::optional<double> readDuration(const QJsonObject &row)
{
    const QString key = QStringLiteral("audio_duration_seconds");
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // isDouble holds for whole JSON numbers too, so 12 is read as 12.0, while the text "12"
    // throws.
    if (!value.isDouble())
        throw formatError(key, "is not a number");
    return value.toDouble();
}

struct Outline
{
    QStringList headings;
    QList<std::optional<qint64>> startMs;
};

// Both outline lists come from one walk over the stored value, so that entry i of each belongs to the same
// heading.
Outline parseOutline(const QJsonValue &value)
{
    Outline outline;
    if (!value.isArray())
        return outline;
    // An entry may be plain text or an object. For example, ["Budget", {"heading": " Plan ",
    // "start_ms": 1500}, 7] gives the headings "Budget" and "Plan" with the starts absent and
    // 1500; the 7 leaves the heading empty and is dropped below.
    for (const QJsonValue &element : value.toArray()) {
        QString heading;
        std::optional<qint64> start;
        if (element.isString()) {
            heading = element.toString().trimmed();
        } else if (element.isObject()) {
            const QJsonObject object = element.toObject();
            heading = jsonread::optionalText(object, QStringLiteral("heading"), "outline entry")
                          .value_or(QString())
                          .trimmed();
            const QJsonValue startValue = object.value(QStringLiteral("start_ms"));
            // A start of the wrong type only counts as unknown, whereas a heading of the wrong
            // type throws. NaN and infinity are kept out because C++ defines no result for
            // converting them to an integer.
            if (startValue.isDouble() && std::isfinite(startValue.toDouble()))
                start = jsonread::truncatedInteger(startValue);
        }
        // Skipping must come before both appends; otherwise the two lists would drift apart and
        // later headings would get the wrong start.
        if (heading.isEmpty())
            continue;
        outline.headings.append(heading);
        outline.startMs.append(start);
    }
    return outline;
}

// Unlike the outline start, a present value that is not a number throws here. The where text names
// the kind of object in the message.
std::optional<qint64> optionalInteger(const QJsonObject &object, const QString &key, const char *where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw JsonFormatException(QStringLiteral("%1: \"%2\" is not a number").arg(QLatin1String(where), key));
    return jsonread::truncatedInteger(value);
}

} // namespace

QList<NoteSegment> NoteSegment::listFrom(const QJsonValue &value)
{
    QList<NoteSegment> segments;
    if (!value.isArray())
        return segments;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        // Read before the element is accepted, so text of the wrong type throws even when the
        // start is missing.
        const QString text
            = jsonread::optionalText(object, QStringLiteral("text"), "segment").value_or(QString()).trimmed();
        const QJsonValue start = object.value(QStringLiteral("start_ms"));
        // The remaining fields are read only after this check, so a wrong type in "end_ms" or a
        // speaker field does no harm in an element that is skipped.
        if (text.isEmpty() || !start.isDouble())
            continue;
        NoteSegment segment;
        segment.startMs = jsonread::truncatedInteger(start);
        segment.endMs = optionalInteger(object, QStringLiteral("end_ms"), "segment");
        segment.speakerLabel = jsonread::optionalText(object, QStringLiteral("speaker_label"), "segment");
        segment.speakerName = jsonread::optionalText(object, QStringLiteral("speaker_name"), "segment");
        segment.text = text;
        segments.append(std::move(segment));
    }
    // Stable, so starts of 500, 0, 500 become 0, 500, 500 with the two equal ones still in stored
    // order.
    std::stable_sort(segments.begin(), segments.end(),
        [](const NoteSegment &a, const NoteSegment &b) { return a.startMs < b.startMs; });
    return segments;
}

std::optional<NoteSpeaker> NoteSpeaker::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // All three fields are read before the name is tested, so a role or label of the wrong type
    // throws even for an entry without a name.
    std::optional<QString> name = jsonread::trimmedText(object, QStringLiteral("name"), "speaker");
    std::optional<QString> role = jsonread::trimmedText(object, QStringLiteral("role"), "speaker");
    std::optional<QString> label = jsonread::trimmedText(object, QStringLiteral("label"), "speaker");
    if (!name)
        return std::nullopt;
    return NoteSpeaker { std::move(*name), std::move(role), std::move(label) };
}

QList<NoteSpeaker> NoteSpeaker::listFrom(const QJsonValue &value)
{
    QList<NoteSpeaker> speakers;
    if (!value.isArray())
        return speakers;
    // Only entries for which fromJson returns nothing are dropped; an exception from one entry
    // passes through and ends the whole list.
    for (const QJsonValue &element : value.toArray()) {
        if (std::optional<NoteSpeaker> speaker = fromJson(element))
            speakers.append(std::move(*speaker));
    }
    return speakers;
}

// Points d at real fields, so the accessors can dereference it without a null check. Sharing is
// possible because the fields are constant.
Note::Note()
{
    // Every default note shares one empty set of fields.
    static const std::shared_ptr<const NoteFields> empty = std::make_shared<const NoteFields>();
    d = empty;
}

Note Note::fromJson(const QJsonObject &row)
{
    // Read in column order, so that the first problem of a row is the one reported.
    NoteFields f;
    f.id = requiredText(row, QStringLiteral("id"));
    f.userId = requiredText(row, QStringLiteral("user_id"));
    f.title = textOrEmpty(row, QStringLiteral("title"));
    f.originalText = textOrEmpty(row, QStringLiteral("original_text"));
    f.refinedText = textOrEmpty(row, QStringLiteral("refined_text"));
    // The fallback applies only when the value is absent; an empty language stays empty.
    f.language = optionalText(row, QStringLiteral("language")).value_or(QStringLiteral("NONE"));
    f.styleId = optionalText(row, QStringLiteral("style_id"));
    f.styleName = optionalText(row, QStringLiteral("style_name"));
    f.shareToken = optionalText(row, QStringLiteral("share_token"));
    f.tags = readTags(row);
    f.folderId = optionalText(row, QStringLiteral("folder_id"));
    f.createdAt = requiredTimestamp(row, QStringLiteral("created_at"));
    f.updatedAt = requiredTimestamp(row, QStringLiteral("updated_at"));
    f.transcriptionStatus = optionalText(row, QStringLiteral("transcription_status"));
    f.audioStoragePath = optionalText(row, QStringLiteral("audio_storage_path"));
    f.audioDurationSeconds = readDuration(row);
    f.audioPurgedAt = lenientTimestamp(row, QStringLiteral("audio_purged_at"));
    f.transcriptionMode = optionalText(row, QStringLiteral("transcription_mode"));
    f.summary = optionalText(row, QStringLiteral("summary"));
    f.category = optionalText(row, QStringLiteral("category"));
    f.dominantLanguage = optionalText(row, QStringLiteral("dominant_language"));
    f.speakers = NoteSpeaker::listFrom(row.value(QStringLiteral("speakers")));
    // Parsed once and then split over two fields, which keeps heading i and start i together.
    Outline outline = parseOutline(row.value(QStringLiteral("outline")));
    f.outline = std::move(outline.headings);
    f.outlineStartMs = std::move(outline.startMs);
    f.extractions = OverviewExtraction::fromJson(row.value(QStringLiteral("extractions")));
    f.sourceType = optionalText(row, QStringLiteral("source_type"));
    f.sourceUrl = optionalText(row, QStringLiteral("source_url"));
    f.summaryLength = optionalText(row, QStringLiteral("summary_length"));
    // Both edited times are converted to local time, unlike the other times of the row. Text that
    // does not parse leaves the field absent instead of failing the row.
    if (std::optional<Timestamp> edited = lenientTimestamp(row, QStringLiteral("summary_edited_at")))
        f.summaryEditedAt = edited->toLocal();
    f.summaryLanguage = optionalText(row, QStringLiteral("summary_language"));
    f.minutesText = optionalText(row, QStringLiteral("minutes_text"));
    if (std::optional<Timestamp> edited = lenientTimestamp(row, QStringLiteral("minutes_edited_at")))
        f.minutesEditedAt = edited->toLocal();
    f.segments = NoteSegment::listFrom(row.value(QStringLiteral("segments")));
    // Kept as the raw object without checking its contents; any other JSON type leaves the field
    // absent.
    const QJsonValue whoSpoke = row.value(QStringLiteral("who_spoke"));
    if (whoSpoke.isObject())
        f.whoSpoke = whoSpoke.toObject();
    return Note(std::move(f));
}

// Only optional fields can become null; an empty title is written as "". The result is not a full
// row: fromJson would reject it, since "created_at" and "updated_at" are not included.
QJsonObject Note::toJson() const
{
    const auto orNull = [](const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); };
    return QJsonObject {
        { QStringLiteral("id"), d->id },
        { QStringLiteral("user_id"), d->userId },
        { QStringLiteral("title"), d->title },
        { QStringLiteral("original_text"), d->originalText },
        { QStringLiteral("refined_text"), d->refinedText },
        { QStringLiteral("language"), d->language },
        { QStringLiteral("style_id"), orNull(d->styleId) },
        { QStringLiteral("style_name"), orNull(d->styleName) },
        { QStringLiteral("share_token"), orNull(d->shareToken) },
    };
}

Note Note::copyWith(const NoteChanges &changes) const
{
    // Works on a copy, so this note and others sharing its fields stay as they are. Fields without
    // a counterpart in NoteChanges, updatedAt among them, carry over unchanged.
    NoteFields f = *d;
    if (changes.title)
        f.title = *changes.title;
    if (changes.originalText)
        f.originalText = *changes.originalText;
    if (changes.refinedText)
        f.refinedText = *changes.refinedText;
    if (changes.speakers)
        f.speakers = *changes.speakers;
    // The test asks whether a function was given, not what it returns. No function keeps the
    // token; a function returning nothing clears it; one returning "abc" sets it.
    if (changes.shareToken)
        f.shareToken = changes.shareToken();
    if (changes.folderId)
        f.folderId = changes.folderId();
    if (changes.transcriptionMode)
        f.transcriptionMode = changes.transcriptionMode();
    if (changes.minutesText)
        f.minutesText = changes.minutesText();
    if (changes.minutesEditedAt)
        f.minutesEditedAt = changes.minutesEditedAt();
    return Note(std::move(f));
}

bool Note::hasOverview() const
{
    // Each optional is tested before it is dereferenced. NoteExport::isSimpleNote relies on this
    // result for notes without a transcription mode.
    return (d->summary && !jsonread::isBlank(*d->summary)) || d->category.has_value() || !d->speakers.isEmpty()
        || !d->outline.isEmpty() || (d->extractions && d->extractions->hasAny());
}

bool Note::isVoiceMemo() const
{
    // An absent status compares unequal to any text, so no separate check is needed. The match is
    // exact and case-sensitive, here and in the three methods below.
    return d->transcriptionStatus == QStringLiteral("awaiting");
}

bool Note::isImportProcessing() const
{
    return d->transcriptionStatus == QStringLiteral("processing");
}

bool Note::isImportFailed() const
{
    return d->transcriptionStatus == QStringLiteral("failed");
}

bool Note::isSample() const
{
    return d->sourceType == QStringLiteral("welcome");
}

QJsonArray Note::outlineJson() const
{
    QJsonArray entries;
    for (qsizetype i = 0; i < d->outline.size(); ++i) {
        QJsonObject entry { { QStringLiteral("heading"), d->outline.at(i) } };
        // The size check covers notes built directly from fields with a shorter start list.
        // Presence is tested, not the value, so a start of 0 is written: headings A and B with
        // starts 0 and absent give "start_ms": 0 for A and no such key for B.
        if (i < d->outlineStartMs.size() && d->outlineStartMs.at(i))
            entry.insert(QStringLiteral("start_ms"), *d->outlineStartMs.at(i));
        entries.append(entry);
    }
    return entries;
}

} // namespace corvella
