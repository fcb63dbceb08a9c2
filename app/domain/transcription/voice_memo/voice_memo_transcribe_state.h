#pragma once

#include "domain/transcription/recording/transcription_state.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

// The full record of one note's voice-memo transcription. Its own namespace keeps it apart from the note card's
// smaller view of the same run (NoteLiveStatus), which bears the same names.
namespace corvella::voice_memo_transcribe {
Q_NAMESPACE

// Steps are compared by identity only, never by their order.
enum class VoiceMemoTranscribeStep { idle, preparing, transcribing, refining, completed, error };
Q_ENUM_NS(VoiceMemoTranscribeStep)

// preparing, transcribing or refining: a run or a followed job is under way.
bool isRunning(VoiceMemoTranscribeStep step);

// The fields copyWith changes; an absent field keeps its value, a given producer may clear it.
struct VoiceMemoTranscribeChanges
{
    std::optional<VoiceMemoTranscribeStep> step = {};
    NullableChange<QString> errorMessage = {};
    NullableChange<QDateTime> startedAt = {};
    NullableChange<QString> jobId = {};
    NullableChange<int> completedChunks = {};
    NullableChange<int> totalChunks = {};
    NullableChange<QString> statusMessage = {};
    NullableChange<double> prepareProgress = {};
};

// One note's transcription as the note cards, the note page and the player bar show it. Replaced whole on
// every change.
struct VoiceMemoTranscribeState
{
    Q_GADGET
    Q_PROPERTY(QString noteId MEMBER noteId)
    Q_PROPERTY(corvella::voice_memo_transcribe::VoiceMemoTranscribeStep step MEMBER step)
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue)
    Q_PROPERTY(QVariant startedAt READ startedAtValue)
    Q_PROPERTY(QVariant jobId READ jobIdValue)
    Q_PROPERTY(QVariant statusMessage READ statusMessageValue)
    Q_PROPERTY(QVariant prepareProgress READ prepareProgressValue)
    Q_PROPERTY(QVariant jobProgress READ jobProgressValue)
    Q_PROPERTY(bool running READ running)

public:
    QString noteId = {};
    VoiceMemoTranscribeStep step = VoiceMemoTranscribeStep::idle;
    std::optional<QString> errorMessage = {};
    // When the run started, or when the server made the job that was taken up again.
    std::optional<QDateTime> startedAt = {};
    // The server job being followed.
    std::optional<QString> jobId = {};
    std::optional<int> completedChunks = {};
    std::optional<int> totalChunks = {};
    std::optional<QString> statusMessage = {};
    // 0..1 of making the audio a job uploads.
    std::optional<double> prepareProgress = {};

    VoiceMemoTranscribeState copyWith(const VoiceMemoTranscribeChanges &changes) const;

    // Share of the job's chunks done, scaled to at most 0.95 so that a bar never looks finished before the
    // note is written; none without a total of at least one chunk.
    std::optional<double> jobProgress() const;
    bool running() const { return isRunning(step); }

    bool operator==(const VoiceMemoTranscribeState &) const = default;

private:
    QVariant errorMessageValue() const;
    QVariant startedAtValue() const;
    QVariant jobIdValue() const;
    QVariant statusMessageValue() const;
    QVariant prepareProgressValue() const;
    QVariant jobProgressValue() const;
};

} // namespace corvella::voice_memo_transcribe

Q_DECLARE_METATYPE(corvella::voice_memo_transcribe::VoiceMemoTranscribeState)
