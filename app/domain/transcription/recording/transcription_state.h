#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvella {

namespace transcription_step {
Q_NAMESPACE
// Where a run of the transcription notifier is, in this order.
enum class TranscriptionStep { idle, transcribing, refining, completed, error };
Q_ENUM_NS(TranscriptionStep)
} // namespace transcription_step

using TranscriptionStep = transcription_step::TranscriptionStep;

// A change of the nullable fields is a producer of the new value, so that a caller can set one back to none;
// an empty producer keeps the old value.
template<class T>
using NullableChange = std::function<std::optional<T>()>;

template<class T>
NullableChange<T> setTo(std::optional<T> value)
{
    return [value] { return value; };
}

// Share of a run's chunks done, scaled to at most 0.95 so that a bar never looks finished before the note
// exists; none without a total of at least one chunk. A missing count of done chunks counts as none done.
std::optional<double> scaledChunkProgress(std::optional<int> completed, std::optional<int> total);

// The fields copyWith changes; an absent field keeps its value.
struct TranscriptionStateChanges
{
    std::optional<TranscriptionStep> step = {};
    NullableChange<QString> errorMessage = {};
    NullableChange<QString> noteId = {};
    std::optional<QString> statusMessage = {};
    std::optional<bool> lowVolumeDetected = {};
    std::optional<bool> partialRecoverable = {};
    NullableChange<int> completedChunks = {};
    NullableChange<int> totalChunks = {};
    std::optional<bool> appending = {};
};

// What the recorder panel, the processing screen and the shell see of a direct transcription: whether one
// runs, has failed or has produced a note. Replaced whole on every change.
struct TranscriptionState
{
    Q_GADGET
    Q_PROPERTY(corvella::transcription_step::TranscriptionStep step MEMBER step)
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue)
    Q_PROPERTY(QVariant noteId READ noteIdValue)
    Q_PROPERTY(QString statusMessage MEMBER statusMessage)
    Q_PROPERTY(bool lowVolumeDetected MEMBER lowVolumeDetected)
    Q_PROPERTY(bool partialRecoverable MEMBER partialRecoverable)
    Q_PROPERTY(bool appending MEMBER appending)
    Q_PROPERTY(QVariant chunkProgress READ chunkProgressValue)

public:
    TranscriptionStep step = TranscriptionStep::idle;
    std::optional<QString> errorMessage;
    // The note made or updated, set with `completed`.
    std::optional<QString> noteId;
    // The progress line of the current run; empty when there is none.
    QString statusMessage;
    // The recording was quiet; the panel adds it to the new note's route.
    bool lowVolumeDetected = false;
    // Some parts are transcribed and some failed: the panel offers to save with gaps or retry the failed ones.
    bool partialRecoverable = false;
    // Parts done (completed or skipped) and parts in the session.
    std::optional<int> completedChunks;
    std::optional<int> totalChunks;
    // The run appends a recording to a note: the processing screen that started it follows it and closes on
    // its completion; the recorder panel, whose own runs make new notes, leaves it alone.
    bool appending = false;

    TranscriptionState copyWith(const TranscriptionStateChanges &changes) const;

    // Share of the session's parts done, scaled to at most 0.95 so that a bar never looks finished before the
    // note exists; none without a session of at least one part.
    std::optional<double> chunkProgress() const;

    bool operator==(const TranscriptionState &) const = default;

private:
    QVariant errorMessageValue() const { return errorMessage ? QVariant(*errorMessage) : QVariant(); }
    QVariant noteIdValue() const { return noteId ? QVariant(*noteId) : QVariant(); }
    QVariant chunkProgressValue() const;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::TranscriptionState)
