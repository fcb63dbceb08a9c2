#pragma once

#include "domain/notes/models/overview_extraction.h"
#include "core/models/timestamp.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// One timed piece of the transcript.
struct NoteSegment
{
    qint64 startMs = 0;
    std::optional<qint64> endMs = {};
    std::optional<QString> speakerLabel = {}; // the voice as the transcription service labels it
    std::optional<QString> speakerName = {}; // a name given to that voice
    QString text = {}; // trimmed, never empty

    // The segments of a "segments" value, sorted by start (equal starts keep their stored order). Elements
    // that are not objects, have no text or no numeric start are skipped; a wrong-typed field of a kept
    // element throws JsonFormatException. Anything but an array gives an empty list.
    static QList<NoteSegment> listFrom(const QJsonValue &value);
};

// One person of the note's overview.
struct NoteSpeaker
{
    QString name = {}; // trimmed, never empty
    std::optional<QString> role = {}; // trimmed, absent when blank
    std::optional<QString> label = {}; // trimmed, absent when blank

    // Empty for anything but an object and for a blank name; a wrong-typed field throws JsonFormatException.
    static std::optional<NoteSpeaker> fromJson(const QJsonValue &value);
    // The speakers of an array in stored order, unreadable ones dropped.
    static QList<NoteSpeaker> listFrom(const QJsonValue &value);
};

// Every field of a note. Direct construction (a typed note before the backend stores it, the tour's sample)
// fills id (empty when there is none yet), userId, title, originalText, refinedText, language, createdAt and
// updatedAt; the lists default to empty and everything else to absent.
struct NoteFields
{
    QString id = {};
    QString userId = {};
    QString title = {};
    QString originalText = {}; // the transcript as heard
    QString refinedText = {}; // the transcript rewritten in a style
    QString language = QStringLiteral("NONE");
    std::optional<QString> styleId = {};
    std::optional<QString> styleName = {};
    std::optional<QString> shareToken = {}; // absent when not shared
    QStringList tags = {};
    std::optional<QString> folderId = {}; // absent for an unfiled note
    Timestamp createdAt = {};
    Timestamp updatedAt = {};
    std::optional<QString> transcriptionStatus = {};
    std::optional<QString> audioStoragePath = {};
    std::optional<double> audioDurationSeconds = {};
    std::optional<Timestamp> audioPurgedAt = {};
    std::optional<QString> transcriptionMode = {};
    std::optional<QString> summary = {};
    std::optional<QString> category = {};
    std::optional<QString> dominantLanguage = {};
    QList<NoteSpeaker> speakers = {};
    QStringList outline = {}; // topic headings
    QList<std::optional<qint64>> outlineStartMs = {}; // as long as outline: the start of heading i, when known
    std::optional<OverviewExtraction> extractions = {};
    std::optional<QString> sourceType = {};
    std::optional<QString> sourceUrl = {};
    std::optional<QString> summaryLength = {};
    std::optional<QString> summaryLanguage = {};
    std::optional<Timestamp> summaryEditedAt = {};
    std::optional<QString> minutesText = {};
    std::optional<Timestamp> minutesEditedAt = {};
    QList<NoteSegment> segments = {};
    std::optional<QJsonObject> whoSpoke = {};
};

// What copyWith changes. Title, texts and speakers take a given value; they cannot be cleared. The other
// fields take the result of their function when one is given, which may be absent, so that a share link can
// be revoked or a note leave its folder. Everything not named keeps its value.
struct NoteChanges
{
    template <typename T> using Producer = std::function<std::optional<T>()>;

    std::optional<QString> title = {};
    std::optional<QString> originalText = {};
    std::optional<QString> refinedText = {};
    std::optional<QList<NoteSpeaker>> speakers = {};
    Producer<QString> shareToken = {};
    Producer<QString> folderId = {};
    Producer<QString> transcriptionMode = {};
    Producer<QString> minutesText = {};
    Producer<Timestamp> minutesEditedAt = {};
};

// The in-memory form of one row of the backend table "notes", and of the same row in the local cache.
// Immutable: a change yields a new note (copyWith, or reading the row again). Notes are identified by id;
// there is no field-by-field equality.
class Note
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString originalText READ originalText CONSTANT)
    Q_PROPERTY(QString refinedText READ refinedText CONSTANT)
    Q_PROPERTY(QString language READ language CONSTANT)
    Q_PROPERTY(QStringList tags READ tags CONSTANT)
    Q_PROPERTY(QString folderId READ folderIdOrEmpty CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdAtDateTime CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedAtDateTime CONSTANT)
    Q_PROPERTY(QString summary READ summaryOrEmpty CONSTANT)
    Q_PROPERTY(QStringList outline READ outline CONSTANT)
    Q_PROPERTY(bool hasOverview READ hasOverview CONSTANT)
    Q_PROPERTY(bool isVoiceMemo READ isVoiceMemo CONSTANT)
    Q_PROPERTY(bool isImportProcessing READ isImportProcessing CONSTANT)
    Q_PROPERTY(bool isImportFailed READ isImportFailed CONSTANT)
    Q_PROPERTY(bool isSample READ isSample CONSTANT)

public:
    Note();
    explicit Note(NoteFields fields)
        : d(std::make_shared<const NoteFields>(std::move(fields)))
    { }
    // A move copies (one reference): a note that was moved from stays a whole note, which matters because
    // a coroutine's `co_return member;` moves from the member.
    Note(const Note &) = default;
    Note &operator=(const Note &) = default;
    ~Note() = default;

    // Reads a row as the backend returns it (and the cache keeps it). Throws JsonFormatException when a
    // required key is missing, a key holds the wrong JSON type or a required time does not parse. Unknown
    // keys are ignored; missing optional keys never fail.
    static Note fromJson(const QJsonObject &row);

    // The nine columns a full update carries ("id", "user_id", "title", "original_text", "refined_text",
    // "language", "style_id", "style_name", "share_token"), absent values as JSON null. Without "id" they
    // are the columns of the insert that creates a note. Every other column is written by targeted updates.
    QJsonObject toJson() const;

    Note copyWith(const NoteChanges &changes) const;

    const NoteFields &fields() const { return *d; }

    const QString &id() const { return d->id; }
    const QString &userId() const { return d->userId; }
    const QString &title() const { return d->title; }
    const QString &originalText() const { return d->originalText; }
    const QString &refinedText() const { return d->refinedText; }
    const QString &language() const { return d->language; }
    const std::optional<QString> &styleId() const { return d->styleId; }
    const std::optional<QString> &styleName() const { return d->styleName; }
    const std::optional<QString> &shareToken() const { return d->shareToken; }
    const QStringList &tags() const { return d->tags; }
    const std::optional<QString> &folderId() const { return d->folderId; }
    const Timestamp &createdAt() const { return d->createdAt; }
    const Timestamp &updatedAt() const { return d->updatedAt; }
    const std::optional<QString> &transcriptionStatus() const { return d->transcriptionStatus; }
    const std::optional<QString> &audioStoragePath() const { return d->audioStoragePath; }
    const std::optional<double> &audioDurationSeconds() const { return d->audioDurationSeconds; }
    const std::optional<Timestamp> &audioPurgedAt() const { return d->audioPurgedAt; }
    const std::optional<QString> &transcriptionMode() const { return d->transcriptionMode; }
    const std::optional<QString> &summary() const { return d->summary; }
    const std::optional<QString> &category() const { return d->category; }
    const std::optional<QString> &dominantLanguage() const { return d->dominantLanguage; }
    const QList<NoteSpeaker> &speakers() const { return d->speakers; }
    const QStringList &outline() const { return d->outline; }
    const QList<std::optional<qint64>> &outlineStartMs() const { return d->outlineStartMs; }
    const std::optional<OverviewExtraction> &extractions() const { return d->extractions; }
    const std::optional<QString> &sourceType() const { return d->sourceType; }
    const std::optional<QString> &sourceUrl() const { return d->sourceUrl; }
    const std::optional<QString> &summaryLength() const { return d->summaryLength; }
    const std::optional<QString> &summaryLanguage() const { return d->summaryLanguage; }
    const std::optional<Timestamp> &summaryEditedAt() const { return d->summaryEditedAt; }
    const std::optional<QString> &minutesText() const { return d->minutesText; }
    const std::optional<Timestamp> &minutesEditedAt() const { return d->minutesEditedAt; }
    const QList<NoteSegment> &segments() const { return d->segments; }
    const std::optional<QJsonObject> &whoSpoke() const { return d->whoSpoke; }

    // A summary that is not blank, a category (even empty), speakers, an outline or extracted items.
    bool hasOverview() const;
    // A voice memo whose audio is saved but not yet transcribed.
    bool isVoiceMemo() const;
    // A server import or transcription job is running, or has failed.
    bool isImportProcessing() const;
    bool isImportFailed() const;
    // The tour's sample note.
    bool isSample() const;

    // The outline as stored: {"heading": ...} per heading, with "start_ms" when its start is known.
    QJsonArray outlineJson() const;

private:
    QString folderIdOrEmpty() const { return d->folderId.value_or(QString()); }
    QString summaryOrEmpty() const { return d->summary.value_or(QString()); }
    QDateTime createdAtDateTime() const { return d->createdAt.toDateTime(); }
    QDateTime updatedAtDateTime() const { return d->updatedAt.toDateTime(); }

    // Shared between copies: a note never changes, so a copy costs one reference and lists of notes stay
    // cheap to copy, filter and sort.
    std::shared_ptr<const NoteFields> d;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::Note)

namespace corvella {

// The note a QML property was given, or none when it holds no note.
inline std::optional<Note> noteFromVariant(const QVariant &value)
{
    return value.canConvert<Note>() ? std::optional(value.value<Note>()) : std::nullopt;
}

} // namespace corvella
