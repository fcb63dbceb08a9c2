#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

namespace corvella {

// Where the app's one audio or video import stands. Intake failures end in idle with a message; error is
// only for a run or its server job.
enum class AudioImportStep { idle, picking, extracting, validating, uploading, processing, completed, error };

// A job in parts that stopped part-way and can go on from the first part that failed.
struct ChunkedRecoveryContext
{
    QString jobId;
    // Parts done, which is also the index of the first part that failed.
    int completedChunks = 0;
    int totalChunks = 0;

    bool operator==(const ChunkedRecoveryContext &) const = default;
};

// Marks a field of an AudioImportChange as cleared.
struct ClearField
{
};
inline constexpr ClearField cleared{};

// One optional field of an AudioImportChange: left out keeps the old value, `cleared` removes it, a value
// replaces it.
template<class T>
struct FieldChange
{
    bool given = false;
    std::optional<T> value;

    FieldChange() = default;
    FieldChange(T newValue)
        : given(true)
        , value(std::move(newValue))
    {
    }
    FieldChange(std::optional<T> newValue)
        : given(true)
        , value(std::move(newValue))
    {
    }
    FieldChange(ClearField)
        : given(true)
    {
    }

    void applyTo(std::optional<T> &field) const
    {
        if (given)
            field = value;
    }
};

struct AudioImportState;

// What copyWith changes, in the state's field order; fields left out keep their values.
struct AudioImportChange
{
    std::optional<AudioImportStep> step = {};
    FieldChange<QString> filePath = {};
    FieldChange<QString> fileName = {};
    FieldChange<QString> mimeType = {};
    FieldChange<double> durationSeconds = {};
    FieldChange<qint64> fileSizeBytes = {};
    FieldChange<QString> jobId = {};
    FieldChange<QString> noteId = {};
    FieldChange<QString> errorMessage = {};
    FieldChange<QString> errorDetail = {};
    std::optional<QString> statusMessage = {};
    FieldChange<QString> jobStatus = {};
    FieldChange<QDateTime> startedAt = {};
    FieldChange<int> estimatedSeconds = {};
    FieldChange<int> completedChunks = {};
    FieldChange<int> totalChunks = {};
    FieldChange<ChunkedRecoveryContext> recovery = {};
    FieldChange<double> extractProgress = {};
    FieldChange<QString> sourceFileName = {};
    FieldChange<qint64> sourceBytes = {};
    FieldChange<QString> errorHint = {};
    std::optional<bool> canRepick = {};

    // Every field of a chosen file cleared, and its error with it; callers fill in what they set.
    static AudioImportChange withoutFile(AudioImportStep step);
};

// The app's one audio or video import, from the chosen file until the note exists. Immutable: every change
// is a copy.
struct AudioImportState
{
    AudioImportStep step = AudioImportStep::idle;
    // The audio that will be uploaded; for a video, the audio taken out of it.
    std::optional<QString> filePath;
    // Shown and sent to the server; for a video, the video's name.
    std::optional<QString> fileName;
    std::optional<QString> mimeType;
    std::optional<double> durationSeconds;
    // Of the file at filePath; while a video's audio is taken out, the video's size.
    std::optional<qint64> fileSizeBytes;
    std::optional<QString> jobId;
    std::optional<QString> noteId;
    std::optional<QString> errorMessage;
    std::optional<QString> errorDetail;
    QString statusMessage;
    std::optional<QString> jobStatus;
    std::optional<QDateTime> startedAt;
    std::optional<int> estimatedSeconds;
    std::optional<int> completedChunks;
    std::optional<int> totalChunks;
    std::optional<ChunkedRecoveryContext> recovery;
    // 0 to 1; none while the progress of taking the audio out is unknown.
    std::optional<double> extractProgress;
    // The video's name and size when the audio comes from a video.
    std::optional<QString> sourceFileName;
    std::optional<qint64> sourceBytes;
    // A tip on exporting the audio, under a video's failure.
    std::optional<QString> errorHint;
    // Offer a new pick with the same picker under the error.
    bool canRepick = false;

    AudioImportState copyWith(const AudioImportChange &change) const;

    // A file with a known, positive length is ready and nothing runs.
    bool canTranscribe() const;
    // Both its path and its name are known.
    bool hasFile() const;

    bool operator==(const AudioImportState &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::AudioImportState)
