#pragma once

#include "core/models/timestamp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// An index file or one of its entries could not be read.
class LocalAudioIndexError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The fields copyWith may change. An absent member leaves its field alone; a trim bound holding an empty
// optional clears that bound.
struct LocalAudioEntryChanges
{
    std::optional<QString> filePath;
    std::optional<Timestamp> lastAccessedAt;
    std::optional<QString> transcriptStatus;
    std::optional<std::optional<qint64>> trimStartMs;
    std::optional<std::optional<qint64>> trimEndMs;

    static LocalAudioEntryChanges movedTo(QString filePath);
    static LocalAudioEntryChanges usedAt(Timestamp time);
    static LocalAudioEntryChanges status(QString transcriptStatus);
    static LocalAudioEntryChanges trim(std::optional<qint64> startMs, std::optional<qint64> endMs);
};

// One recording kept on this device, for one note. Immutable; copyWith makes a changed copy.
struct LocalAudioEntry
{
    Q_GADGET
    Q_PROPERTY(QString noteId MEMBER noteId CONSTANT)
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
    Q_PROPERTY(double durationSeconds MEMBER durationSeconds CONSTANT)
    Q_PROPERTY(qint64 bytes MEMBER bytes CONSTANT)
    Q_PROPERTY(QString transcriptStatus MEMBER transcriptStatus CONSTANT)
    Q_PROPERTY(bool lowVolumeDetected MEMBER lowVolumeDetected CONSTANT)
    Q_PROPERTY(bool tabletopMode MEMBER tabletopMode CONSTANT)
    Q_PROPERTY(double effectiveDurationSeconds READ effectiveDurationSeconds CONSTANT)

public:
    QString noteId;
    QString filePath;
    double durationSeconds = 0;
    qint64 bytes = 0;
    Timestamp createdAt;
    Timestamp lastAccessedAt;
    // "none", "processing", "done" or "failed" ("pending" in older indexes); the store gives it no meaning
    // beyond sparing "pending" and "processing" from eviction.
    QString transcriptStatus = QStringLiteral("none");
    bool lowVolumeDetected = false;
    bool tabletopMode = false;
    std::optional<qint64> trimStartMs;
    std::optional<qint64> trimEndMs;

    LocalAudioEntry copyWith(const LocalAudioEntryChanges &changes) const;

    bool isTrimmed() const { return trimStartMs && trimEndMs; }
    // The trimmed copy beside the recording when both bounds are set; otherwise the recording itself.
    QString trimmedFilePath() const;
    // Where the playback copy of the recording lives, whether or not it exists.
    QString playbackEnhancedPath() const;
    double effectiveDurationSeconds() const;
    // Asks the disk, at once: the playback copy exists and looks complete for the untrimmed duration.
    bool hasCompletePlaybackFile(int uploadAudioKbps) const;

    // Whether a playback copy of that many bytes can hold the whole duration at the upload bit rate (at least
    // 90 % of what the bit rate gives). Any positive size passes when the duration is not above 0.
    static bool playbackFileLooksComplete(qint64 bytes, double durationSeconds, int uploadAudioKbps);

    // The index form: keys in a fixed order, the duration written as a real, times as local ISO text.
    QByteArray toJson() const;
    // Throws LocalAudioIndexError when a required key is missing, a value has the wrong type or a time does
    // not parse.
    static LocalAudioEntry fromJson(const QJsonObject &json);

    bool operator==(const LocalAudioEntry &) const = default;
};

// A path without its last "." and what follows; the dot may lie in a folder name. A path without a dot is
// its own stem.
QString pathStem(const QString &path);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::LocalAudioEntry)
