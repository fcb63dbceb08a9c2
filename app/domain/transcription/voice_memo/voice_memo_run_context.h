#pragma once

#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/transcription/voice_memo/voice_memo_state_keeper.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_services.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace corvella {

class TranscriptionJobsClient;

// What every route of one note's transcription works with: the services, the note's state through its keeper,
// and the steps each route shares (the local transcript status, the metrics record, the text of a failure).
class VoiceMemoRunContext
{
public:
    using Changes = voice_memo_transcribe::VoiceMemoTranscribeChanges;
    using State = voice_memo_transcribe::VoiceMemoTranscribeState;

    VoiceMemoRunContext(VoiceMemoStateKeeper &keeper, VoiceMemoTranscribeServices services);
    ~VoiceMemoRunContext();

    const VoiceMemoTranscribeServices &services() const { return m_services; }
    // The server's jobs; none without a backend client.
    TranscriptionJobsClient *jobs() const { return m_jobs.get(); }

    const State &state() const { return m_keeper.state(); }
    const QString &noteId() const { return m_keeper.state().noteId; }
    void change(const Changes &changes) { m_keeper.change(changes); }
    // Ends in step `error` with the message; the run's start and status text go.
    void fail(const QString &message);
    bool cancelled() const { return m_keeper.cancelled(); }
    bool stopped(quint64 run) const { return m_keeper.stopped(run); }

    // Writes the recording's transcript status ("processing", "done", "failed", "none"); never throws.
    QCoro::Task<> writeLocalStatus(QString status);
    // Writes the metrics record when there is one; never throws.
    QCoro::Task<> flush(std::optional<TranscriptionMetricsCollector> collector);
    TranscriptionMetricsCollector makeCollector(const QString &pathLabel) const;
    QString friendly(const std::exception_ptr &error) const;
    std::optional<QString> signedInUserId() const;
    // The note's recording in the cloud, from the loaded list; none while it is not loaded or has none.
    std::optional<QString> cloudAudioPath() const;
    // The save pipeline's playback copy when it can be sent as it is.
    std::optional<QString> reusablePlaybackCopy(const LocalAudioEntry &entry) const;
    QDateTime now() const;

private:
    VoiceMemoStateKeeper &m_keeper;
    VoiceMemoTranscribeServices m_services;
    std::unique_ptr<TranscriptionJobsClient> m_jobs;
};

} // namespace corvella
