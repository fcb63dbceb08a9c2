/*
 * Takes a recording from the Finish press to a stored note, or keeps its audio in memory or on
 * disk when that fails. runFinish admits one finish at a time, finishAndProcess stops the recorder
 * and chooses a path, and both the one-file path and the joined-chunks path end in
 * saveAsVoiceMemo. A failed save parks the audio in the held members, from which retry feeds it
 * back in and dismiss lets it go. The methods are coroutines on an object that may be destroyed
 * while they wait, so members are touched after a suspension only once a QPointer check has
 * passed.
 */
#include "features/recording/panel/recording_panel_saver.h"

#include "features/recording/panel/recorder_import_source.h"

#include "core/errors/error_helpers.h"
#include "core/utils/text_utils.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/audio/chunks/chunk_record.h"
#include "domain/audio/metering/capture_integrity.h"
#include "features/recording/panel/finish_judgement.h"
#include "features/recording/panel/panel_background_work.h"
#include "features/recording/panel/panel_prompts.h"
#include "features/recording/panel/saved_note_handoff.h"
#include "features/recording/panel/take_settings.h"
#include "features/recording/panel/voice_memo_local_copies.h"
#include "features/recording/panel/voice_memo_notes.h"
#include "features/recording/panel/voice_memo_upload.h"
#include "domain/audio/voice_memo/voice_memo_title.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/take_parts_joiner.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace corvella {

using panel_work::awaitLogged;
using panel_work::runDetached;

namespace {

const QString &kTag = panel_work::kLogTag;
constexpr std::chrono::seconds kNoticeShownFor{6};

} // namespace

RecordingPanelSaver::RecordingPanelSaver(RecordingPanelServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

RecordingPanelSaver::~RecordingPanelSaver() = default;

bool RecordingPanelSaver::failedImport() const
{
    // The error of a transcription run takes precedence: while its step is not idle, a failed
    // import is not reported, so dismissing deals with the run first.
    const bool runIdle = !m_services.transcription || m_services.transcription->state().step == TranscriptionStep::idle;
    return runIdle && m_services.imports && m_services.imports->state().step == PanelImportStep::error;
}

bool RecordingPanelSaver::errorHoldsAudio() const
{
    if (m_heldChunkSession)
        return true;
    // Held bytes stop counting once their note row is written, because the note then exists and
    // dismiss() leaves its local copy alone. Bytes held from a "very short" question have no note
    // id yet and so do count.
    return !m_heldBytes.isEmpty() && (!m_retryNoteId || !m_retryRowSaved);
}

bool RecordingPanelSaver::looksAccidental(bool meetingHeard) const
{
    const RecordingState &state = m_services.recording->state();
    // The qualified name is needed: inside the class the plain name finds this member, which hides
    // the free function with its four parameters.
    return corvella::looksAccidental(state.elapsed, state.everSpeechDetected, state.amplitudeSamplingSuspended,
                                     meetingHeard);
}

QCoro::Task<> RecordingPanelSaver::finishRecording()
{
    auto finishing = runFinish(true);
    co_await std::move(finishing);
}

QCoro::Task<> RecordingPanelSaver::finishWithoutAsking()
{
    auto finishing = runFinish(false);
    co_await std::move(finishing);
}

// Holds the finish flag across the confirmation as well as the save, so a second request is
// dropped even while the question is still on screen. Without mayAsk neither the meeting capture
// nor the user is asked.
QCoro::Task<> RecordingPanelSaver::runFinish(bool mayAsk)
{
    if (m_finishing)
        co_return;
    // Set before the first suspension; set any later, a second press could pass the check above
    // while this one waits.
    m_finishing = true;
    emit changed();
    QPointer<RecordingPanelSaver> self(this);
    // Runs on every way out, including a declined question and an exception. It captures the
    // QPointer rather than the raw object because the coroutine may end after the saver is gone.
    const auto done = qScopeGuard([self] {
        if (self) {
            self->m_finishing = false;
            emit self->changed();
        }
    });
    bool meetingHeard = false;
    if (mayAsk && m_services.meetingHeardSoFar) {
        meetingHeard = co_await m_services.meetingHeardSoFar();
        if (!self)
            co_return;
    }
    // Judged after the wait above, so the elapsed time is the one at this moment. A take that
    // looks accidental skips the question and is judged again after the stop.
    if (mayAsk && !looksAccidental(meetingHeard)) {
        auto asking = m_services.prompts->confirm(finishRecordingConfirm());
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return;
    }
    auto finishing = finishAndProcess();
    co_await std::move(finishing);
}

QCoro::Task<> RecordingPanelSaver::finishAndProcess()
{
    QPointer<RecordingPanelSaver> self(this);
    // Copied before the stop, since elapsed time, speech and volume must describe the take and not
    // whatever state the recorder has once it stopped.
    const RecordingState before = m_services.recording->state();
    const double seconds = recordingDurationSeconds(before.elapsed);
    const bool lowVolume = before.lowVolumeDetected;
    // Shared ownership keeps the session alive through the waits below, even if another one is
    // published as the current take meanwhile.
    const std::shared_ptr<ChunkManager> session = m_services.chunks ? m_services.chunks->shared() : nullptr;

    std::optional<QByteArray> bytes;
    bool stopFailed = false;
    try {
        auto stopping = m_services.recording->stopRecording();
        bytes = co_await std::move(stopping);
    } catch (...) {
        logLine(kTag, QStringLiteral("stopping the recording failed: ") + safeErrorText(std::current_exception()));
        // Only noted here, because what to do next touches members and has to wait for the check
        // that the saver still exists.
        stopFailed = true;
    }
    if (!self)
        co_return;

    // Looked at after the stop, so that a chunk added while stopping counts too.
    const bool hasChunks = session && !session->chunks().isEmpty();
    if (stopFailed) {
        // The chunks on disk are all that is left; keep them for Retry rather than lose them.
        if (hasChunks) {
            holdChunkSession(session, seconds, lowVolume, {});
            showRecError(recordingNotSavedMessage());
        } else {
            showRecError(*finishOutcomeMessage(FinishOutcome::nothingRecorded));
        }
        co_return;
    }

    const bool anyBytes = bytes && !bytes->isEmpty();
    // Chunk files carry their own durations, so the last piece is judged only on whether it holds audio.
    const AudioCaptureVerdict verdict =
        anyBytes ? verdictForCapturedAudio(*bytes, hasChunks ? 0.0 : seconds) : AudioCaptureVerdict::empty;
    // Asked after the stop, unlike the check in runFinish, which asks what was heard while the
    // recording still ran.
    const bool meetingHeard = m_services.meetingHeardAtStop && m_services.meetingHeardAtStop();
    const FinishJudgement judgement = judgeFinish({before.elapsed, before.everSpeechDetected,
                                                   before.amplitudeSamplingSuspended, meetingHeard, hasChunks,
                                                   verdict});
    switch (judgement.outcome) {
    case FinishOutcome::saveChunked: {
        // An empty verdict passes no final piece, so nothing is committed on top of the existing
        // chunks. It also covers a stop that returned no bytes at all, where dereferencing them
        // would be invalid.
        auto saving = saveChunkedAsVoiceMemo(session, lowVolume, seconds,
                                             verdict == AudioCaptureVerdict::empty ? QByteArray() : *bytes);
        co_await std::move(saving);
        co_return;
    }
    case FinishOutcome::nothingRecorded:
        showRecError(*finishOutcomeMessage(judgement.outcome));
        emit collapseRequested();
        co_return;
    case FinishOutcome::save: {
        // Kept in a member because it is shown once the note exists; if the save fails it stays
        // set, and a successful Retry still shows it.
        if (judgement.truncated)
            m_captureNotice = truncatedCaptureNotice();
        auto saving = saveAsVoiceMemo(*bytes, lowVolume, seconds);
        co_await std::move(saving);
        co_return;
    }
    case FinishOutcome::askNoSpeech:
    case FinishOutcome::askVeryShort:
        // Nothing is saved until the user decides. Clearing the note id makes errorHoldsAudio()
        // true, so a dismissal asks first, and makes Keep, which runs retry(), save under a new
        // id.
        holdBytes(*bytes, seconds, lowVolume);
        m_discardQuestion = true;
        m_retryNoteId.reset();
        m_retryRowSaved = false;
        m_captureNotice.reset();
        showRecError(*finishOutcomeMessage(judgement.outcome));
        co_return;
    }
}

// Fixes style and language for the take, so that changing the settings during it does not alter
// the saved note. Both always end up with a value: no style becomes "Keep Original" without an id,
// and an empty language becomes "ORIGINAL".
void RecordingPanelSaver::captureSettings()
{
    m_capturedStyle = m_services.settings ? m_services.settings->captureStyle() : std::nullopt;
    if (!m_capturedStyle)
        m_capturedStyle = CapturedStyle{std::nullopt, QStringLiteral("Keep Original")};
    const QString language = m_services.settings ? m_services.settings->selectedLanguage() : QString();
    m_capturedLanguage = language.isEmpty() ? QStringLiteral("ORIGINAL") : language;
    logLine(kTag, QStringLiteral("Captured settings: output=%1, input=auto, styleId=%2, styleName=%3")
                      .arg(m_capturedLanguage, m_capturedStyle->id.value_or(QStringLiteral("none")),
                           m_capturedStyle->name));
}

void RecordingPanelSaver::forgetCapturedSettings()
{
    // The empty style is the mark that nothing is captured; saveAsVoiceMemo tests it, not the
    // language, before reading the settings again.
    m_capturedStyle.reset();
    m_capturedLanguage = QStringLiteral("NONE");
}

void RecordingPanelSaver::forgetErrorTitle()
{
    m_errorTitle.reset();
}

// Builds the row of a note that has no text yet. The title comes from the moment of the call, so a
// row written by a later retry carries the time of that retry rather than of the take.
QJsonObject RecordingPanelSaver::noteRow(const QString &noteId, const QString &userId) const
{
    std::optional<QString> styleId = m_capturedStyle ? m_capturedStyle->id : std::nullopt;
    // A captured style without an id takes the id selected now; if that is missing too, the row
    // holds a JSON null.
    if (!styleId && m_services.settings)
        styleId = m_services.settings->selectedStyleId();
    QString language = m_capturedLanguage;
    if (language.isEmpty() && m_services.settings)
        language = m_services.settings->selectedLanguage();
    return QJsonObject{
        {QStringLiteral("id"), noteId},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("title"), voiceMemoTitle(QDateTime::currentDateTime())},
        {QStringLiteral("original_text"), QString()},
        {QStringLiteral("refined_text"), QString()},
        {QStringLiteral("language"), language.isEmpty() ? QStringLiteral("NONE") : language},
        {QStringLiteral("style_id"), styleId ? QJsonValue(*styleId) : QJsonValue()},
        {QStringLiteral("style_name"), m_capturedStyle ? m_capturedStyle->name : QString()},
        {QStringLiteral("transcription_mode"), QStringLiteral("simple")},
    };
}

// Turns a failed or unavailable copy into an empty result, so that the caller can go on and write
// the note. The arguments are taken by value because the coroutine needs them after the caller's
// own may be gone, and no member is used after the wait, which is why there is no check on the
// saver.
QCoro::Task<std::optional<QString>> RecordingPanelSaver::saveLocalCopy(QByteArray bytes, QString noteId,
                                                                             double seconds, bool lowVolume,
                                                                             QString failureLog)
{
    const bool tabletop = m_services.settings && m_services.settings->tabletopMode();
    try {
        if (!m_services.localCopies)
            co_return std::nullopt;
        auto saving = m_services.localCopies->save(bytes, noteId, seconds, lowVolume, tabletop);
        const LocalAudioEntry entry = co_await std::move(saving);
        co_return entry.filePath;
    } catch (...) {
        logLine(kTag, failureLog + safeErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Works in a fixed order: local copy, sign-in check, note row, second try at the copy, upload,
// opening the note. The result speaks of the local copy alone, so it can be true although the row
// failed and the bytes are held for Retry.
QCoro::Task<bool> RecordingPanelSaver::saveAsVoiceMemo(QByteArray bytes, bool lowVolume, double seconds,
                                                            std::optional<QString> retryNoteId)
{
    QPointer<RecordingPanelSaver> self(this);
    m_discardQuestion = false;
    if (!m_capturedStyle)
        captureSettings();
    const std::optional<QString> userId = m_services.handoff ? m_services.handoff->signedInUserId() : std::nullopt;
    // One id ties the local copy, the row and the upload together. A retry passes the earlier id,
    // so it goes on with the same note instead of making a second one.
    const QString noteId = retryNoteId.value_or(uuidV4());

    // Made before the sign-in check and the row, so the audio is already on disk if either of them
    // fails.
    auto firstCopy = saveLocalCopy(bytes, noteId, seconds, lowVolume, QStringLiteral("local audio save failed: "));
    std::optional<QString> localPath = co_await std::move(firstCopy);
    if (!self)
        co_return localPath.has_value();

    // A row needs its owner's id, so without one the take is held under this note id. As the row
    // counts as unwritten, discarding the take later also removes the copy made above.
    if (!userId) {
        holdBytes(bytes, seconds, lowVolume);
        m_retryNoteId = noteId;
        m_retryRowSaved = false;
        showRecError(signInAgainMessage());
        co_return localPath.has_value();
    }

    // Lives outside the try block so that the failure branch knows whether the row was written
    // before something else threw.
    bool rowSaved = false;
    std::exception_ptr failure;
    try {
        // Thrown rather than returned, so that missing notes end in the same hold-and-retry branch
        // as a failed write.
        if (!m_services.notes)
            throw std::logic_error("the panel has no notes to write to");
        auto writing = m_services.notes->writeRow(noteRow(noteId, *userId));
        const Note note = co_await std::move(writing);
        rowSaved = true;
        if (!self)
            co_return localPath.has_value();
        // The row exists now, so a second try at the copy is worth it: the note is otherwise saved without audio.
        if (!localPath) {
            auto secondCopy =
                saveLocalCopy(bytes, noteId, seconds, lowVolume, QStringLiteral("local audio re-save failed: "));
            localPath = co_await std::move(secondCopy);
            if (!self)
                co_return localPath.has_value();
        }
        if (m_services.localCopies)
            m_services.localCopies->announceChanged();
        // Started without being waited for, so the note opens while the upload is still running.
        // It works from the path of the local copy, hence no upload without one.
        if (localPath && m_services.upload)
            runDetached(awaitLogged(m_services.upload->start(noteId, *localPath, seconds),
                                    QStringLiteral("background save failed: ")));
        // Inserted at once so that the note is listed before the refresh, which runs on its own,
        // has finished.
        m_services.notes->insertLocal(note);
        runDetached(awaitLogged(m_services.notes->refresh(), QStringLiteral("notes refresh failed: ")));
        // Must come before handleNoteCreated. On a retry the old id is still set with its row
        // marked unwritten, and the dismissal started there would take it for an orphan and delete
        // the local copy just saved.
        m_retryNoteId.reset();
        m_retryRowSaved = false;
        m_discardQuestion = false;
        handleNoteCreated(note.id(), lowVolume);
    } catch (...) {
        failure = std::current_exception();
    }
    // Also reached when a step after the row write threw. With rowSaved true, errorHoldsAudio() no
    // longer counts the bytes and dismiss() keeps the local copy, since a note refers to it.
    if (failure && self) {
        logLine(kTag, QStringLiteral("voice-memo save failed: ") + safeErrorText(failure));
        holdBytes(bytes, seconds, lowVolume);
        m_retryNoteId = noteId;
        m_retryRowSaved = rowSaved;
        showRecError(notSavedYetMessage(friendlyErrorMessage(failure)));
    }
    co_return localPath.has_value();
}

// Reduces a long take to a single file and saves it like a short one. The chunk folder outlives
// each step that can fail and is deleted last.
QCoro::Task<> RecordingPanelSaver::saveChunkedAsVoiceMemo(std::shared_ptr<ChunkManager> session, bool lowVolume,
                                                               double seconds, QByteArray finalChunkBytes)
{
    QPointer<RecordingPanelSaver> self(this);
    std::optional<QByteArray> joined;
    try {
        if (!finalChunkBytes.isEmpty()) {
            auto committing = session->commitChunk(finalChunkBytes);
            co_await std::move(committing);
            // Committed: a retry must not write it a second time.
            finalChunkBytes.clear();
        }
        if (m_services.joiner) {
            auto joining = m_services.joiner->join(session->chunkFilePaths());
            joined = co_await std::move(joining);
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("joining the recording failed: ") + safeErrorText(std::current_exception()));
    }
    // Unmounted: the chunk folder stays on disk and is offered again at the next start.
    if (!self)
        co_return;
    // Covers a failed commit, a failed or empty join and an absent joiner alike. If the commit
    // threw, finalChunkBytes still holds the last piece and Retry commits it; if the join failed
    // after it, they are empty and Retry only joins.
    if (!joined || joined->isEmpty()) {
        holdChunkSession(session, seconds, lowVolume, finalChunkBytes);
        showRecError(recordingNotSavedMessage());
        co_return;
    }
    // From here the joined bytes stand for the recording. If their save fails they are held as
    // bytes, and Retry takes the one-file path without joining again.
    m_heldChunkSession.reset();
    m_heldChunkFinalBytes.clear();
    // No longer the current take: dismissing after the save must not delete the folder before the local copy
    // is known to exist.
    if (m_services.chunks && m_services.chunks->shared() == session)
        m_services.chunks->publish(nullptr);
    auto saving = saveAsVoiceMemo(*joined, lowVolume, seconds);
    const bool localCopyExists = co_await std::move(saving);
    // Without a local copy the folder stays, as the joined audio is then in memory only. The
    // shared pointer is held by this coroutine, so the cleanup works even if the saver is gone.
    if (localCopyExists) {
        auto cleaning = session->cleanupSession();
        co_await std::move(cleaning);
    }
}

void RecordingPanelSaver::handleNoteCreated(const QString &noteId, bool lowVolume)
{
    SavedNoteHandoff *handoff = m_services.handoff;
    // Read before the note is published and the panel dismissed, so that the choice below rests on
    // what was open when the save ended.
    const std::optional<QString> openNote = handoff ? handoff->activeNoteId() : std::nullopt;
    const std::optional<QString> notice = std::exchange(m_captureNotice, std::nullopt);
    if (handoff)
        handoff->publishSavedNote(noteId);
    // A QCoro task runs at once up to its first suspension, so the held state is already cleared
    // when this line is done; what is deleted on disk may finish later.
    runDetached(awaitLogged(dismiss(), QStringLiteral("dismiss failed: ")));

    // A quiet take saved as note abc gives "/note/abc?fresh=1&lowVolume=1"; at normal volume the
    // last part is left out.
    const QString route = QStringLiteral("/note/") + noteId + QStringLiteral("?fresh=1")
        + (lowVolume ? QStringLiteral("&lowVolume=1") : QString());
    PanelPrompts *prompts = m_services.prompts;
    const auto later = [prompts](std::function<void()> work) { prompts->afterNextFrame(std::move(work)); };
    QPointer<RecordingPanelSaver> self(this);
    if (notice) {
        // Two frames: the note page opened by the navigation below must be on screen before the notice.
        later([self, notice, later] {
            if (self)
                later([self, notice] {
                    if (self)
                        self->m_services.prompts->showSnack(*notice, kNoticeShownFor, QString(), {});
                });
        });
    }
    // With a note already open the user is not taken away from it: a snack offers the new note,
    // and its action opens the route. That action can run long afterwards, so it checks the saver
    // once more.
    later([self, route, openNote] {
        if (!self)
            return;
        SavedNoteHandoff *handoff = self->m_services.handoff;
        if (!openNote) {
            if (handoff)
                handoff->openRoute(route);
            return;
        }
        self->m_services.prompts->showSnack(noteCreatedText(), std::nullopt, viewNoteAction(), [self, route] {
            if (self && self->m_services.handoff)
                self->m_services.handoff->openRoute(route);
        });
    });
}

// Clears all state and emits its signals before the first wait, so the panel is clean at once and
// the slower deletions work from local copies of what they need.
QCoro::Task<> RecordingPanelSaver::dismiss()
{
    QPointer<RecordingPanelSaver> self(this);
    if (m_services.transcription)
        m_services.transcription->cancel();
    if (m_services.imports)
        m_services.imports->reset();
    const std::shared_ptr<ChunkManager> current = m_services.chunks ? m_services.chunks->shared() : nullptr;
    const std::shared_ptr<ChunkManager> held = std::exchange(m_heldChunkSession, nullptr);
    m_heldChunkFinalBytes.clear();
    // Taken before the ids are reset below. Id X with an unwritten row makes X an orphan; with the
    // row written there is none, and the copy stays with its note.
    const std::optional<QString> orphanNoteId = m_retryRowSaved ? std::nullopt : m_retryNoteId;
    m_heldBytes.clear();
    m_heldDuration = 0;
    m_discardQuestion = false;
    m_errorTitle.reset();
    m_retryNoteId.reset();
    m_retryRowSaved = false;
    emit collapseRequested();
    emit changed();

    // While a recording is under way the current session belongs to it, and its folder must not be
    // withdrawn or deleted.
    const bool recordingStopped =
        !m_services.recording || m_services.recording->state().status == RecordingStatus::idle;
    if (current && recordingStopped) {
        m_services.chunks->publish(nullptr);
        // A held session's folder stays on disk: it is the only copy of that recording.
        if (current != held) {
            auto cleaning = current->cleanupSession();
            co_await std::move(cleaning);
        }
    }
    // The note row was never written, so the local copy belongs to no note.
    if (orphanNoteId && m_services.localCopies) {
        auto removing = m_services.localCopies->remove(*orphanNoteId);
        co_await std::move(removing);
        if (self)
            m_services.localCopies->announceChanged();
    }
}

// Asks about whatever would be lost, deletes what dismiss() would leave behind, then dismisses. A
// declined question returns false before anything has been changed, except where a held session
// was already let go of by an earlier yes.
QCoro::Task<bool> RecordingPanelSaver::dismissFromError()
{
    QPointer<RecordingPanelSaver> self(this);
    if (failedImport()) {
        // A job that stopped part-way keeps what it transcribed until it is let go of here.
        if (m_services.imports->state().recovery) {
            auto asking = m_services.prompts->confirm(discardImportedPartConfirm());
            const bool confirmed = co_await std::move(asking);
            if (!self || !confirmed)
                co_return false;
        }
        // Comes before dismiss(), which only resets the import's state.
        m_services.imports->cancelImport();
        auto dismissing = dismiss();
        co_await std::move(dismissing);
        co_return true;
    }
    if (errorHoldsAudio()) {
        auto asking = m_services.prompts->confirm(discardRecordingConfirm());
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return false;
    }
    // A confirmed discard of a held chunk session deletes its folder: nothing else would.
    if (const std::shared_ptr<ChunkManager> held = std::exchange(m_heldChunkSession, nullptr)) {
        // Withdrawn as the current take first; otherwise dismiss() would find it there and, with
        // no held session left to compare with, clean up the same folder again.
        if (m_services.chunks && m_services.chunks->shared() == held)
            m_services.chunks->publish(nullptr);
        auto cleaning = held->cleanupSession();
        co_await std::move(cleaning);
        if (!self)
            co_return false;
    }
    // A partly transcribed take offered for recovery lives only in its folder: asked for, and deleted with it.
    const bool partialOffer = !errorHoldsAudio() && m_services.transcription
        && m_services.transcription->state().partialRecoverable;
    if (partialOffer) {
        auto asking = m_services.prompts->confirm(discardTranscribedPartConfirm());
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return false;
        // Fetched before dismiss() cancels the transcription that hands it out. The session is not
        // owned here, so it may already be gone, and then there is no folder to delete.
        if (QPointer<ChunkManager> offered = m_services.transcription->heldSession()) {
            auto cleaning = offered->cleanupSession();
            co_await std::move(cleaning);
            if (!self)
                co_return false;
        }
    }
    auto dismissing = dismiss();
    co_await std::move(dismissing);
    co_return true;
}

// A held chunk session goes before held bytes, and with neither held nothing happens.
QCoro::Task<> RecordingPanelSaver::retry()
{
    // Moved out of the members so that the session is not held while it is being saved; if the
    // save fails before the joined audio exists, saveChunkedAsVoiceMemo holds it again.
    if (const std::shared_ptr<ChunkManager> session = std::exchange(m_heldChunkSession, nullptr)) {
        const QByteArray finalBytes = std::exchange(m_heldChunkFinalBytes, QByteArray());
        m_errorTitle.reset();
        if (m_services.transcription)
            m_services.transcription->cancel();
        emit changed();
        auto saving = saveChunkedAsVoiceMemo(session, m_heldChunkLowVolume, m_heldChunkDuration, finalBytes);
        co_await std::move(saving);
        co_return;
    }
    if (m_heldBytes.isEmpty())
        co_return;
    m_errorTitle.reset();
    if (m_services.transcription)
        m_services.transcription->cancel();
    emit changed();
    // The bytes stay in the member during the attempt, so they are still there if it fails;
    // success clears them through dismiss(). The note id is passed on so that the same note is
    // written.
    auto saving = saveAsVoiceMemo(m_heldBytes, m_heldLowVolume, m_heldDuration, m_retryNoteId);
    co_await std::move(saving);
}

bool RecordingPanelSaver::holdUnsavedSession(std::shared_ptr<ChunkManager> session)
{
    // There is room for one held recording. Accepting another would replace the audio that Retry
    // is about to save.
    if (!session || m_heldChunkSession || !m_heldBytes.isEmpty())
        return false;
    // The recorded time of a take left behind is only known from its parts.
    qint64 recordedMs = 0;
    for (const ChunkRecord &chunk : session->chunks())
        recordedMs += chunk.durationMs;
    // Parts of 30000, 30000 and 4500 ms give 64.5 seconds. The lower limit of 1.0 keeps a take
    // whose parts carry no duration from being held with a length of zero. Whether it was quiet is
    // not known, so low volume is false.
    holdChunkSession(std::move(session), std::max(1.0, recordedMs / 1000.0), false, {});
    showRecError(unsavedLastSessionMessage());
    return true;
}

void RecordingPanelSaver::showRecError(const PanelMessage &message)
{
    // Set before the transcription state changes, so that whoever reacts to that change already
    // finds the matching title.
    m_errorTitle = message.title;
    if (m_services.transcription)
        m_services.transcription->showError(message.message);
    emit changed();
}

// Leaves the note id and the row flag untouched; each caller sets both itself, because they decide
// whether Retry continues an earlier note and whether a dismissal asks.
void RecordingPanelSaver::holdBytes(QByteArray bytes, double seconds, bool lowVolume)
{
    m_heldBytes = std::move(bytes);
    m_heldDuration = seconds;
    m_heldLowVolume = lowVolume;
}

// The final bytes are the piece not yet committed to the session; they must be empty if it is
// already there, or Retry would add it twice.
void RecordingPanelSaver::holdChunkSession(std::shared_ptr<ChunkManager> session, double seconds, bool lowVolume,
                                                QByteArray finalBytes)
{
    m_heldChunkSession = std::move(session);
    m_heldChunkDuration = seconds;
    m_heldChunkLowVolume = lowVolume;
    m_heldChunkFinalBytes = std::move(finalBytes);
}

} // namespace corvella
