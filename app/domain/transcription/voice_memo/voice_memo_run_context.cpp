/*
 * Gives the transcription routes of one note their shared steps: ending in an error, writing the
 * local transcript status and the metrics record, and looking up the user, the cloud path and a
 * reusable playback copy. State is read and changed through the keeper, which must outlive this
 * object. The two writing steps log their failures instead of passing them on, so a route can wait
 * for them while it handles another error. Without an environment or a client the lookups fall
 * back to defaults or to none.
 */
#include "domain/transcription/voice_memo/voice_memo_run_context.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "logging/log.h"

namespace corvella {

namespace rules = voice_memo_transcribe_rules;

VoiceMemoRunContext::VoiceMemoRunContext(VoiceMemoStateKeeper &keeper, VoiceMemoTranscribeServices services)
    : m_keeper(keeper)
    , m_services(std::move(services))
{
    // Reads the member, since the parameter has been moved from by now.
    if (m_services.client)
        m_jobs = std::make_unique<TranscriptionJobsClient>(*m_services.client);
}

// Defined here because the header only declares TranscriptionJobsClient, and unique_ptr needs the
// whole type to delete it.
VoiceMemoRunContext::~VoiceMemoRunContext() = default;

void VoiceMemoRunContext::fail(const QString &message)
{
    // setTo with nullopt clears a field, while a field left out keeps its value: the job id, for
    // one, stays as it was.
    change({.step = voice_memo_transcribe::VoiceMemoTranscribeStep::error, .errorMessage = setTo<QString>(message),
            .startedAt = setTo<QDateTime>(std::nullopt), .statusMessage = setTo<QString>(std::nullopt)});
}

QCoro::Task<> VoiceMemoRunContext::writeLocalStatus(QString status)
{
    // Both are copied before the wait: the status is written to the end even when the notifier goes meanwhile.
    LocalAudioStore *store = m_services.localAudio;
    const std::shared_ptr<VoiceMemoTranscribeEnvironment> environment = m_services.environment;
    const QString noteId = this->noteId();
    if (store) {
        try {
            auto writing = store->setTranscriptStatus(noteId, status);
            co_await std::move(writing);
        } catch (...) {
            logLine(kVoiceMemoTag, QStringLiteral("transcript status not written: ") + safeErrorText(std::current_exception()));
        }
    }
    // Raised even when the write failed or there is no store; it uses the local copy, as this
    // object may be gone after the wait.
    if (environment)
        environment->localAudioChanged();
}

QCoro::Task<> VoiceMemoRunContext::flush(std::optional<TranscriptionMetricsCollector> collector)
{
    if (!collector || !m_services.environment)
        co_return;
    // The shared pointer keeps the environment alive until the record is written.
    const std::shared_ptr<VoiceMemoTranscribeEnvironment> environment = m_services.environment;
    try {
        auto flushing = environment->flushMetrics(std::move(*collector));
        co_await std::move(flushing);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("metrics not written: ") + safeErrorText(std::current_exception()));
    }
}

TranscriptionMetricsCollector VoiceMemoRunContext::makeCollector(const QString &pathLabel) const
{
    const bool staff = m_services.environment && m_services.environment->isStaff();
    return TranscriptionMetricsCollector(staff, noteId(), pathLabel);
}

QString VoiceMemoRunContext::friendly(const std::exception_ptr &error) const
{
    return rules::friendlyError(error, NetworkVerdict::current());
}

std::optional<QString> VoiceMemoRunContext::signedInUserId() const
{
    if (!m_services.client)
        return std::nullopt;
    const std::optional<Session> &session = m_services.client->auth().currentSession();
    return session ? std::optional<QString>(session->user.id) : std::nullopt;
}

std::optional<QString> VoiceMemoRunContext::cloudAudioPath() const
{
    if (!m_services.environment)
        return std::nullopt;
    const std::optional<QList<Note>> notes = m_services.environment->loadedNotes();
    if (!notes)
        return std::nullopt;
    for (const Note &note : *notes) {
        if (note.id() == noteId()) {
            const std::optional<QString> &path = note.audioStoragePath();
            // An empty path counts as no recording, and the first note with the id settles the
            // answer.
            return path && !path->isEmpty() ? path : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> VoiceMemoRunContext::reusablePlaybackCopy(const LocalAudioEntry &entry) const
{
    // The same config decides whether reuse is allowed and which bitrate the file must have.
    const AppConfig config = m_services.environment ? m_services.environment->config() : AppConfig::defaults();
    // Only asks the disk when the other conditions hold.
    if (!rules::canReusePlaybackCopy(entry, config, true))
        return std::nullopt;
    // The rule above was given true in place of this answer, so an entry it turns down never costs
    // a file check.
    if (!entry.hasCompletePlaybackFile(config.uploadAudioKbps))
        return std::nullopt;
    return entry.playbackEnhancedPath();
}

QDateTime VoiceMemoRunContext::now() const
{
    // The environment's clock comes first, so times agree with those the rest of the transcription
    // takes from it.
    return m_services.environment ? m_services.environment->now() : QDateTime::currentDateTime();
}

} // namespace corvella
