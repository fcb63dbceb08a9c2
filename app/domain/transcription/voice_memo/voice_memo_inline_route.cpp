/*
 * Transcribes one voice memo in a single pass: choose or prepare the audio, send it to the server,
 * refine the transcript and write both texts to the note. The steps share a Run held by
 * shared_ptr, while state changes and the local status go through the context. Each step checks
 * for a stop after suspending and leaves by throwing RunStopped; other exceptions come together in
 * transcribe, which ends the run as failed. Metrics and the enhanced copy are dealt with there on
 * every outcome.
 */
#include "domain/transcription/voice_memo/voice_memo_inline_route.h"

#include "core/api/note_text_api.h"
#include "core/api/transcription_api.h"
#include "core/errors/error_helpers.h"
#include "core/files/off_loop.h"
#include "core/files/whole_file.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/recording/transcription_texts.h"
#include "domain/transcription/voice_memo/voice_memo_run_context.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"

#include <QElapsedTimer>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace corvella {

namespace rules = voice_memo_transcribe_rules;
namespace texts = voice_memo_transcribe_texts;
using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

// What one inline run carries from step to step; it outlives the route when the notifier goes mid-run, so that
// the enhanced copy is still removed.
struct InlineVoiceMemoRoute::Run
{
    VoiceMemoRouteRequest request;
    // Copied from the context so that the copy can be disposed of without touching the route,
    // which may be gone by then.
    AudioEnhanceService *enhance = nullptr;
    TranscriptionMetricsCollector metrics;
    // Set only when enhancement produced a copy; whatever is here is disposed of at the end of the
    // run.
    std::optional<QString> enhanced;
    // Updated before each stage, so that a failure's log line can name the stage it happened in.
    QString step = QStringLiteral("prepare");
};

InlineVoiceMemoRoute::InlineVoiceMemoRoute(VoiceMemoRunContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

InlineVoiceMemoRoute::~InlineVoiceMemoRoute() = default;

void InlineVoiceMemoRoute::throwIfStopped(const QPointer<InlineVoiceMemoRoute> &self, quint64 run)
{
    // The route is tested first because m_context is reached through it; a destroyed route counts
    // as stopped.
    if (!self || self->m_context.stopped(run))
        throw RunStopped();
}

QCoro::Task<> InlineVoiceMemoRoute::transcribe(VoiceMemoRouteRequest request)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    if (m_context.state().step == Step::preparing)
        m_context.change({.step = Step::transcribing});
    // Must be chosen before the request is moved into the run below.
    const QString label = request.readyFile ? QStringLiteral("voice_memo_inline_external") : QStringLiteral("voice_memo_inline");
    auto run = std::make_shared<Run>(Run{.request = std::move(request),
                                         .enhance = m_context.services().enhance,
                                         .metrics = m_context.makeCollector(label)});
    // Kept for after the handler, since C++ does not allow co_await inside a catch block.
    std::exception_ptr failure;
    try {
        auto preparing = run->request.readyFile ? prepareReadyFile(run) : prepareRecording(run);
        const Audio audio = co_await std::move(preparing);
        auto transcribing = transcribeAudio(run, audio);
        const QString transcript = co_await std::move(transcribing);
        auto writing = writeNote(run, transcript);
        co_await std::move(writing);
    } catch (const RunStopped &) {
    } catch (...) {
        failure = std::current_exception();
    }
    // RunStopped leaves this empty, so a cancelled run, or one that has already shown its own
    // error, is not reported a second time.
    if (failure && self && !m_context.stopped(run->request.run)) {
        auto ending = endFailed(run, failure);
        co_await std::move(ending);
    }
    TranscriptionNotification::instance().close();
    // Flushing needs the context, so the metrics are dropped when the route is gone.
    if (self) {
        auto flushing = m_context.flush(std::move(run->metrics));
        co_await std::move(flushing);
    }
    // Comes last and relies on the run alone, so the copy is removed after success, failure, a
    // stop or the loss of the route.
    if (run->enhanced && run->enhance)
        run->enhance->dispose(*run->enhanced);
}

// Sends a file that was prepared beforehand, without validating or enhancing it. The file is not
// recorded as the run's enhanced copy, so the run does not dispose of it. The recording's own
// low-volume flag goes along unchanged.
QCoro::Task<InlineVoiceMemoRoute::Audio> InlineVoiceMemoRoute::prepareReadyFile(std::shared_ptr<Run> run)
{
    run->metrics.setProfile(QStringLiteral("playground"));
    auto probingSource = probeOf(run->enhance, run->request.entry.trimmedFilePath());
    run->metrics.setSourceProbe(co_await std::move(probingSource));
    auto probingReady = probeOf(run->enhance, *run->request.readyFile);
    run->metrics.setEnhancedProbe(co_await std::move(probingReady));
    co_return Audio{*run->request.readyFile, run->request.entry.lowVolumeDetected};
}

// Validates the recording, tries to enhance it and returns the enhanced copy if there is one, else
// the source.
QCoro::Task<InlineVoiceMemoRoute::Audio> InlineVoiceMemoRoute::prepareRecording(std::shared_ptr<Run> run)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    const LocalAudioEntry &entry = run->request.entry;
    const QString source = entry.trimmedFilePath();
    run->step = QStringLiteral("validate");
    auto validating = validateOf(run->enhance, source);
    const ValidationVerdict verdict = co_await std::move(validating);
    run->metrics.setVerdict(verdictName(verdict));
    throwIfStopped(self, run->request.run);
    if (verdict == ValidationVerdict::silent) {
        // The status is saved before the error is shown. Saving suspends, so the stop check is
        // repeated before the state is touched.
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        throwIfStopped(self, run->request.run);
        m_context.change({.step = Step::error, .errorMessage = setTo<QString>(texts::silentRecording()),
                          .startedAt = setTo<QDateTime>(std::nullopt)});
        // Leaves as a stop and not as a failure, so that endFailed does not replace the
        // silent-recording message with a general one.
        throw RunStopped();
    }
    run->step = QStringLiteral("enhance");
    // The probe runs while the enhancement does.
    auto probingSource = probeOf(run->enhance, source);
    // A quiet recording skips enhancement and is sent as it is, with its low-volume flag still
    // set.
    if (!entry.lowVolumeDetected && run->enhance) {
        run->metrics.setProfile(entry.tabletopMode ? QStringLiteral("tabletop") : QStringLiteral("close-talk"));
        QElapsedTimer timer;
        timer.start();
        auto enhancing = run->enhance->enhance(source, entry.tabletopMode);
        // Stored in the run at once, so that the copy is disposed of even if a later step throws
        // or the run is stopped.
        run->enhanced = co_await std::move(enhancing);
        run->metrics.setEnhanceMs(timer.elapsed());
    }
    const std::optional<MeasuredAudio> sourceProbe = co_await std::move(probingSource);
    run->metrics.setSourceProbe(sourceProbe);
    Audio audio{source, entry.lowVolumeDetected};
    if (run->enhanced) {
        auto probingEnhanced = probeOf(run->enhance, *run->enhanced);
        run->metrics.setEnhancedProbe(co_await std::move(probingEnhanced));
        audio = Audio{*run->enhanced, false};
    } else {
        // Without a copy the source itself is sent, so its probe stands for both.
        run->metrics.setEnhancedProbe(sourceProbe);
    }
    throwIfStopped(self, run->request.run);
    co_return audio;
}

// Returns the transcript untrimmed, and never a blank one: that case ends the run here.
QCoro::Task<QString> InlineVoiceMemoRoute::transcribeAudio(std::shared_ptr<Run> run, Audio audio)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    const LocalAudioEntry &entry = run->request.entry;
    run->step = QStringLiteral("transcribe");
    const QString chosen = audio.path;
    // The whole file is read away from the event loop, so that a long recording does not hold up
    // the interface.
    auto reading = runOffLoop([chosen] { return readWholeFile(chosen); });
    const QByteArray bytes = co_await std::move(reading);
    throwIfStopped(self, run->request.run);
    TranscribeOptions options;
    // Made from the note id and both trim bounds only; the choice between source and enhanced copy
    // does not enter into it.
    options.idempotencyKey = rules::idempotencyKey(m_context.noteId(), entry.trimStartMs, entry.trimEndMs);
    options.lowVolume = audio.lowVolume;
    QElapsedTimer timer;
    timer.start();
    // The language is "auto" here; the one the user asked for is applied later, when the
    // transcript is refined.
    auto transcribing = m_context.services().api->transcribe(bytes, QStringLiteral("auto"), rules::mimeTypeForPath(chosen),
                                                            entry.effectiveDurationSeconds(), options);
    const QString transcript = co_await std::move(transcribing);
    run->metrics.setGeminiMs(timer.elapsed());
    throwIfStopped(self, run->request.run);
    // A transcript of nothing but spaces or line breaks counts as no speech. The error is set here
    // and the run leaves as a stop, so that this message is kept.
    if (transcript.trimmed().isEmpty()) {
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        throwIfStopped(self, run->request.run);
        m_context.change({.step = Step::error, .errorMessage = setTo<QString>(transcription_texts::noSpeech())});
        throw RunStopped();
    }
    co_return transcript;
}

// Refines first and writes afterwards, so a failed refinement leaves the note's stored text as it
// was.
QCoro::Task<> InlineVoiceMemoRoute::writeNote(std::shared_ptr<Run> run, QString transcript)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    // Refers into the run, which the shared_ptr parameter keeps alive across every suspension.
    const VoiceMemoRouteRequest &request = run->request;
    const QString noteId = m_context.noteId();
    NoteTextApi *noteText = m_context.services().noteText;
    NotesRepository *notes = m_context.services().notes;
    run->step = QStringLiteral("refine");
    m_context.change({.step = Step::refining});
    auto refining = noteText->refine(rules::sentLanguage(request.language), request.styleId, transcript);
    const RefineResult refined = co_await std::move(refining);
    throwIfStopped(self, request.run);

    run->step = QStringLiteral("read title");
    // Read after the refinement, which can take a while, so that a title the user typed in the
    // meantime is seen and kept.
    auto readingTitle = notes->selectColumns(noteId, QStringLiteral("title"));
    const std::optional<QJsonObject> current = co_await std::move(readingTitle);
    throwIfStopped(self, request.run);
    if (!current)
        throw std::runtime_error("note not found");

    run->step = QStringLiteral("update note");
    // The style the server reports wins over the requested one. Id and name fall back separately,
    // so each is filled from the request only when the server left it out.
    QJsonObject columns{
        {QStringLiteral("original_text"), transcript},
        {QStringLiteral("refined_text"), refined.text},
        {QStringLiteral("language"), rules::sentLanguage(request.language)},
        {QStringLiteral("style_id"), textOrNull(refined.styleId ? refined.styleId : request.styleId)},
        {QStringLiteral("style_name"), textOrNull(refined.styleName ? refined.styleName : request.styleName)},
    };
    // Only a real title replaces the one the app gave the memo; a title of the user's own stays.
    if (!refined.title.trimmed().isEmpty()
        && rules::isDefaultVoiceMemoTitle(current->value(QStringLiteral("title")).toString()))
        columns.insert(QStringLiteral("title"), refined.title);
    auto updating = notes->updateColumns(noteId, columns);
    const std::optional<Note> updated = co_await std::move(updating);
    throwIfStopped(self, request.run);
    // No row came back, so the note went away after its title was read; this ends as a failure
    // like the missing note above.
    if (!updated)
        throw std::runtime_error("note not found");
    if (const std::shared_ptr<VoiceMemoTranscribeEnvironment> &environment = m_context.services().environment)
        environment->replaceLocal(*updated);
    // Marked done only once the note row holds the text; a failure before this point ends with the
    // status "failed" instead.
    auto marking = m_context.writeLocalStatus(QStringLiteral("done"));
    co_await std::move(marking);
    throwIfStopped(self, request.run);
    // Started without being awaited, so the memo is completed without waiting for the embedding.
    startLogged(noteText->embed(noteId, refined.text), QStringLiteral("embedding"));
    m_context.change({.step = Step::completed, .startedAt = setTo<QDateTime>(std::nullopt)});
}

// Logs the failed stage, saves the failed status and then shows the error. The caller has already
// made sure that the route exists and the run is not stopped, which the first use of the context
// relies on.
QCoro::Task<> InlineVoiceMemoRoute::endFailed(std::shared_ptr<Run> run, std::exception_ptr failure)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    logLine(QStringLiteral("VoiceMemo/inline"), QStringLiteral("failed at step %1: %2").arg(run->step, safeErrorText(failure)));
    auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    // The run may have been cancelled while the status was being saved; its error must then not
    // appear over whatever came next.
    if (!self || m_context.stopped(run->request.run))
        co_return;
    m_context.change({.step = Step::error, .errorMessage = setTo<QString>(m_context.friendly(failure)),
                      .startedAt = setTo<QDateTime>(std::nullopt)});
    // Not awaited: the friendly message is visible at once and may be replaced when the network
    // check comes back.
    startLogged(upgradeErrorIfBlocked(failure, run->request.run), QStringLiteral("network re-check"));
}

// Swaps the shown error for the network-blocked text when the failure was transient and a fresh
// check says the network is blocked.
QCoro::Task<> InlineVoiceMemoRoute::upgradeErrorIfBlocked(std::exception_ptr error, quint64 run)
{
    QPointer<InlineVoiceMemoRoute> self(this);
    // Holding a shared_ptr keeps the environment alive for the length of the check.
    const std::shared_ptr<VoiceMemoTranscribeEnvironment> environment = m_context.services().environment;
    if (!isTransientError(error) || !environment)
        co_return;
    auto checking = environment->recheckNetwork();
    const NetworkStatus verdict = co_await std::move(checking);
    // The step must still be error, since the state may have moved on during the check and a late
    // message would not belong to it.
    if (!self || m_context.stopped(run) || verdict != NetworkStatus::blocked || m_context.state().step != Step::error)
        co_return;
    m_context.change({.errorMessage = setTo<QString>(texts::networkBlocked())});
}

} // namespace corvella
