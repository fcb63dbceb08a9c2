/*
 * Carries a recording from audio to note: it offers a take left on disk, retries its failed
 * chunks, saves it as a new note, or appends new audio to an existing one. These runs are
 * coroutines that report through one shared state, changed by setState. Each run notes the cancel
 * counter at its start and checks it after waits, along with whether the notifier still exists,
 * before touching members again. The take on offer sits in m_session until it is saved or
 * cancelled, and both saving with gaps and a fully successful retry end in finalizeAssembled.
 */
#include "domain/transcription/recording/transcription_notifier.h"

#include "analytics/analytics_client.h"
#include "backend_client/backend_client.h"
#include "core/api/note_text_api.h"
#include "core/api/transcription_api.h"
#include "core/errors/error_helpers.h"
#include "core/files/off_loop.h"
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_session_recovery.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/recording/chunk_file_check.h"
#include "domain/transcription/recording/transcription_texts.h"
#include "domain/transcription/recording/unsaved_recording_hook.h"
#include "logging/log.h"
#include "preferences/preferences.h"
#include "wake_lock/wake_lock.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Transcription");
const QString kMimeType = QStringLiteral("audio/mp4");

// A failure whose text is already the message to show.
class ShownError : public std::runtime_error
{
public:
    explicit ShownError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Rethrowing is how the stored exception's type is found. A ShownError keeps its own wording;
// everything else gets the general friendly text.
QString messageFor(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ShownError &shown) {
        return shown.message();
    } catch (...) {
        return friendlyErrorMessage(error);
    }
}

// Takes the work by value so this frame owns it while it runs. Detached work has no caller to
// receive an exception, so it ends in the log.
QCoro::Task<void> logFailure(QCoro::Task<void> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kTag, what + QStringLiteral(" failed: ") + safeErrorText(std::current_exception()));
    }
}

void startDetached(QCoro::Task<void> work, const QString &what)
{
    // The task keeps running when its handle goes.
    [[maybe_unused]] auto running = logFailure(std::move(work), what);
}

QJsonValue textOrNull(const std::optional<QString> &text)
{
    // An explicit null writes the column as empty, while a left-out key would leave it unmentioned
    // in the request.
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QString signedInUserId(BackendClient *client)
{
    const auto &session = client ? client->auth().currentSession() : std::nullopt;
    // Thrown inside finalizeAssembled's try block, so a missing sign-in becomes an error state and
    // the take is kept.
    if (!session)
        throw std::runtime_error("no signed-in user");
    return session->user.id;
}

QString chunkKey(const QString &sessionId, int index)
{
    // Part 2 of session "abc" gives "chunk:abc:2". The key depends on nothing else, so each retry
    // of a chunk sends the same one.
    return QStringLiteral("chunk:%1:%2").arg(sessionId).arg(index);
}

// The note's columns once the new words are joined on. What the user made of the note stays as it is: its
// title (a rename) and its text (an edit) keep their wording, and only the new words are refined, below the
// separator. The note's length grows by the recording's.
QJsonObject appendedColumns(const Note &current, const QString &transcript, const RefineResult &refined,
                            const QString &language, const std::optional<QString> &style, double addedSeconds)
{
    // A note that was never refined has no refined text, so its original text is what the new
    // words go below.
    const QString kept = current.refinedText().isEmpty() ? current.originalText() : current.refinedText();
    const QString &separator = TranscriptionNotifier::kAppendSeparator;
    // Only a note without a title takes the one made from the new words.
    const bool untitled = current.title().trimmed().isEmpty() && !refined.title.isEmpty();
    // The style columns prefer what the refinement reports, then fall back to the requested style
    // id and the note's present style name.
    QJsonObject columns{
        {QStringLiteral("title"), untitled ? refined.title : current.title()},
        {QStringLiteral("original_text"), current.originalText() + separator + transcript},
        {QStringLiteral("refined_text"), kept + separator + refined.text},
        {QStringLiteral("language"), language},
        {QStringLiteral("style_id"), textOrNull(refined.styleId ? refined.styleId : style)},
        {QStringLiteral("style_name"), textOrNull(refined.styleName ? refined.styleName : current.styleName())},
        {QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
    // A note without a known length stays without one, since the recording's length alone would be
    // wrong for the whole. With 60 seconds stored and 12.6 added, 73 is written.
    if (current.audioDurationSeconds())
        columns.insert(QStringLiteral("audio_duration_seconds"), qRound64(*current.audioDurationSeconds() + addedSeconds));
    return columns;
}

// The text an append replaces, kept as an earlier version of the note.
QJsonObject replacedVersion(const Note &current)
{
    return QJsonObject{
        {QStringLiteral("note_id"), current.id()},
        {QStringLiteral("refined_text"), current.refinedText()},
        {QStringLiteral("language"), current.language()},
        {QStringLiteral("style_id"), textOrNull(current.styleId())},
        {QStringLiteral("style_name"), textOrNull(current.styleName())},
    };
}

} // namespace

// One run's hold on the wake lock, let go on every way out of the run.
class TranscriptionNotifier::Run
{
public:
    // Used as a local variable of a coroutine, so the hold lasts across its waits and ends with
    // its frame. Without a lock the run goes on unheld.
    Run(WakeLock *lock, const QString &reason)
    {
        if (lock)
            m_hold = lock->acquire(reason);
    }

private:
    WakeLockHold m_hold;
};

TranscriptionNotifier::TranscriptionNotifier(TranscriptionServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

TranscriptionNotifier::~TranscriptionNotifier() = default;

void TranscriptionNotifier::setState(TranscriptionState state)
{
    // An equal state returns before the signal, so listeners only hear of real changes.
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void TranscriptionNotifier::change(const TranscriptionStateChanges &changes)
{
    // Fields left out of the changes keep their values, which is why clearing one takes an
    // explicit setTo with nullopt.
    setState(m_state.copyWith(changes));
}

void TranscriptionNotifier::publishChunkProgress()
{
    if (!m_session || m_session->chunks().isEmpty())
        return;
    int done = 0;
    const QList<ChunkRecord> chunks = m_session->chunks();
    for (const ChunkRecord &chunk : chunks)
        done += chunk.status == ChunkStatus::completed || chunk.status == ChunkStatus::skipped ? 1 : 0;
    change({.completedChunks = setTo<int>(done), .totalChunks = setTo<int>(int(chunks.size()))});
}

void TranscriptionNotifier::clearRecoveryContext()
{
    // Only the member lets go here. A run with its own shared pointer still has the session, which
    // finalizeAssembled needs for the clean-up that follows.
    m_session.reset();
    change({.completedChunks = setTo<int>(std::nullopt), .totalChunks = setTo<int>(std::nullopt)});
}

void TranscriptionNotifier::cancel()
{
    // Raises the counter so that runs waiting on a reply find themselves cancelled when they
    // resume. Requests already sent are not stopped here. The counter moves before the state is
    // reset, so listeners to the change already see the run as over.
    ++m_cancels;
    m_session.reset();
    setState(TranscriptionState{});
}

void TranscriptionNotifier::settleCompletedAppend()
{
    // Only a finished append is put back to idle; a failed append and a finished take keep their
    // state.
    if (!m_state.appending || m_state.step != TranscriptionStep::completed)
        return;
    change({.step = TranscriptionStep::idle,
            .noteId = setTo<QString>(std::nullopt),
            .statusMessage = QString(),
            .appending = false});
}

void TranscriptionNotifier::showError(const QString &message)
{
    // The panel's own failure, whatever ran before.
    change({.step = TranscriptionStep::error, .errorMessage = setTo<QString>(message), .appending = false});
}

void TranscriptionNotifier::requestFinalizePartial()
{
    // The coroutine runs up to its first wait within this call, so with a take to save the state
    // is already at refining on return.
    startDetached(finalizePartial(), QStringLiteral("Save with gaps"));
}

void TranscriptionNotifier::requestRetryFailedChunks()
{
    startDetached(retryFailedChunks(), QStringLiteral("Retry failed"));
}

QCoro::Task<void> TranscriptionNotifier::recoverOrphanChunkSession()
{
    QPointer<TranscriptionNotifier> self(this);
    // A take is looked for only when nothing else is going on, so a leftover cannot replace a
    // run's state or session.
    if (m_state.step != TranscriptionStep::idle || m_session)
        co_return;
    const quint64 run = m_cancels;
    const ChunkSessionRecovery recovery(m_services.chunkEnvironment);
    std::shared_ptr<ChunkManager> session = co_await recovery.recoverNewestSession();
    // Looking through the disk takes time in which the notifier may be destroyed, the user may
    // cancel or another take may arrive, so each is checked again. The notifier comes first
    // because the other checks read its members.
    if (!self || cancelledSince(run) || !session || m_session)
        co_return;
    // Decides between two offers: a take with some text goes through this notifier's error state,
    // one without goes to the unsaved recording hook.
    const bool transcribed = session->hasAnyCompletedChunk();
    // A take the recorder never transcribed is the panel's to save as a voice memo.
    if (!transcribed && session->chunkFilePaths().isEmpty())
        co_return;
    Preferences *preferences = m_services.preferences;
    // The id is stored in the preferences, so a take already offered is not offered again at the
    // next start. Only the latest id is kept.
    if (preferences && preferences->getString(kOfferedSessionKey) == session->sessionId())
        co_return;
    if (!transcribed) {
        if (!m_services.unsavedRecording || !m_services.unsavedRecording->offer(session))
            co_return; // stays on disk for the panel to take at a later start
        // Noted only after the hook has accepted the take; a refused one stays unnoted and can be
        // offered again.
        if (preferences)
            preferences->setString(kOfferedSessionKey, session->sessionId());
        co_return;
    }
    if (preferences && !preferences->setString(kOfferedSessionKey, session->sessionId()))
        logLine(kTag, QStringLiteral("Could not note the offered take; it may be offered again"));
    // Set before the state changes, because a listener may react at once with save or retry, and
    // both do nothing without a session.
    m_session = std::move(session);
    // The offer is shown as an error state: the message carries the offer, and partialRecoverable
    // tells that there is text to save.
    change({.step = TranscriptionStep::error,
            .errorMessage = setTo<QString>(transcription_texts::recoveryOffer()),
            .partialRecoverable = true,
            .appending = false});
    publishChunkProgress();
}

QCoro::Task<void> TranscriptionNotifier::finalizePartial()
{
    // Without a single transcribed chunk there is no text to make a note from.
    if (!m_session || !m_session->hasAnyCompletedChunk())
        co_return;
    const quint64 run = m_cancels;
    Run hold(m_services.wakeLock, transcription_texts::finalizingYourNote());
    // Gives up on every part still without text, so the progress published below counts them as
    // done. The number of parts given up goes into the status message.
    const int skipped = m_session->markAllUntranscribedSkipped();
    change({.step = TranscriptionStep::refining,
            .errorMessage = setTo<QString>(std::nullopt),
            .statusMessage = transcription_texts::savingStatus(skipped),
            .partialRecoverable = false,
            .appending = false});
    publishChunkProgress();
    co_await finalizeAssembled(run);
}

QCoro::Task<void> TranscriptionNotifier::finalizeAssembled(quint64 run)
{
    QPointer<TranscriptionNotifier> self(this);
    // A pointer of its own, because cancel() or clearRecoveryContext() can empty m_session while
    // this run still needs the take.
    std::shared_ptr<ChunkManager> session = m_session;
    try {
        const QString transcript = session->getAssembledTranscript();
        if (transcript.isEmpty()) {
            change({.step = TranscriptionStep::error, .errorMessage = setTo<QString>(transcription_texts::nothingToSave())});
            co_return;
        }
        auto refining = m_services.noteText->refine(QStringLiteral("NONE"), std::nullopt, transcript);
        const RefineResult refined = co_await std::move(refining);
        // A cancel during refining stops here, before anything is written to the notes.
        if (!self || cancelledSince(run))
            co_return;
        const QJsonObject row{
            {QStringLiteral("user_id"), signedInUserId(m_services.client)},
            {QStringLiteral("title"), refined.title},
            {QStringLiteral("original_text"), transcript},
            {QStringLiteral("refined_text"), refined.text},
            {QStringLiteral("language"), QStringLiteral("NONE")},
            {QStringLiteral("style_id"), textOrNull(refined.styleId)},
            {QStringLiteral("style_name"), textOrNull(refined.styleName)},
            {QStringLiteral("transcription_mode"), QStringLiteral("simple")},
        };
        auto inserting = m_services.notes->insert(row);
        const Note note = co_await std::move(inserting);
        if (!self || cancelledSince(run))
            co_return;
        // The note is already stored, so the embedding and the events run detached: a failure
        // there is logged and does not turn the saved note into an error.
        startDetached(m_services.noteText->embed(note.id(), refined.text), QStringLiteral("Embedding"));
        if (m_services.analytics) {
            startDetached(m_services.analytics->logEvent(QStringLiteral("note_created"),
                                                         {{QStringLiteral("source"), QStringLiteral("recording")},
                                                          {QStringLiteral("mode"), QStringLiteral("simple")}}),
                          QStringLiteral("event note_created"));
            startDetached(m_services.analytics->logEvent(QStringLiteral("transcription_completed"),
                                                         {{QStringLiteral("path"), QStringLiteral("chunked")}}),
                          QStringLiteral("event transcription_completed"));
        }
        // The note id is published before the recovery data is cleared, and the session clean-up
        // comes last. A failure while refining or inserting therefore still finds the take in
        // place for another try.
        change({.step = TranscriptionStep::completed,
                .noteId = setTo<QString>(note.id()),
                .statusMessage = transcription_texts::done()});
        clearRecoveryContext();
        co_await session->cleanupSession();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logLine(kTag, QStringLiteral("Saving the take failed: ") + safeErrorText(error));
        if (!self || cancelledSince(run))
            co_return;
        // After a failed refine or insert the session is still held, so saving can be offered
        // again. Once the recovery context is cleared there is no session and the flag becomes
        // false.
        change({.step = TranscriptionStep::error,
                .errorMessage = setTo<QString>(messageFor(error)),
                .partialRecoverable = m_session && m_session->hasAnyCompletedChunk()});
    }
}

QCoro::Task<void> TranscriptionNotifier::retryFailedChunks()
{
    QPointer<TranscriptionNotifier> self(this);
    std::shared_ptr<ChunkManager> session = m_session;
    if (!session)
        co_return;
    // A copy of the list as it stands now. The retries below change chunk statuses in the session,
    // but the loop and its "2 of 3" style of counting keep to this fixed set.
    const QList<ChunkRecord> failed = session->getFailedChunks();
    if (failed.isEmpty())
        co_return;
    const quint64 run = m_cancels;
    Run hold(m_services.wakeLock, transcription_texts::retryingFailedSegments());
    const int total = int(failed.size());
    change({.step = TranscriptionStep::transcribing,
            .errorMessage = setTo<QString>(std::nullopt),
            .statusMessage = transcription_texts::retryingStatus(total),
            .partialRecoverable = false,
            .appending = false});
    for (int i = 0; i < total; ++i) {
        if (cancelledSince(run))
            co_return;
        const ChunkRecord &chunk = failed.at(i);
        change({.statusMessage = transcription_texts::retryingSegment(i + 1, total)});
        // One chunk at a time: the next starts only when this one has been transcribed, skipped or
        // has failed again.
        auto retrying = retryChunk(session, chunk.index, chunk.durationMs, chunk.filePath, run);
        co_await std::move(retrying);
        // Must come before the cancel check and the progress, which both use members of the
        // notifier.
        if (!self)
            co_return;
        if (!cancelledSince(run))
            publishChunkProgress();
    }
    if (cancelledSince(run))
        co_return;
    // If three chunks were retried and one failed again, one remains: the run stops with the
    // outcome 3 and 1, and the note is not made yet. The text so far can still be saved with gaps.
    const int remaining = int(session->getFailedChunks().size());
    if (remaining > 0) {
        change({.step = TranscriptionStep::error,
                .errorMessage = setTo<QString>(transcription_texts::retryOutcome(total, remaining)),
                .partialRecoverable = session->hasAnyCompletedChunk()});
        co_return;
    }
    co_await finalizeAssembled(run);
}

QCoro::Task<void> TranscriptionNotifier::retryChunk(std::shared_ptr<ChunkManager> session, int index,
                                                    qint64 durationMs, QString path, quint64 run)
{
    // This run may outlast the notifier, so everything needed after a wait is either a parameter
    // taken by value or a local.
    QPointer<TranscriptionNotifier> self(this);
    // A path that fails the check is marked skipped and not failed, since trying the same path
    // again would not bring the audio back.
    if (!isChunkFileOfSession(session->sessionFolder(), path)) {
        session->markChunkSkipped(index, QStringLiteral("chunk file missing on retry"));
        co_return;
    }
    // Copied out of the members before the first wait, so the cleaned file can be disposed of at
    // the end even when the notifier is gone.
    AudioEnhanceService *enhance = m_services.enhance;
    TranscriptionApi *api = m_services.api;
    std::optional<QString> cleaned;
    try {
        if (enhance) {
            auto cleaning = enhance->enhanceForChunk(path);
            cleaned = co_await std::move(cleaning);
        }
        // A cancelled retry sends nothing more; the part stays failed for the next offer.
        const bool stopped = !self || cancelledSince(run);
        if (!stopped) {
            // Without an enhancer, or when it gives no cleaned file, the original chunk is sent.
            const QString upload = cleaned.value_or(path);
            // Reading a whole audio file could stall the event loop, so it happens off it. The
            // path is captured by value for that work.
            auto reading = runOffLoop([upload] { return readWholeFile(upload); });
            const QByteArray audio = co_await reading;
            // Checked again because a cancel can arrive during the read; this is the last point
            // before audio is sent.
            if (self && !cancelledSince(run)) {
                TranscribeOptions options;
                // The same key on each attempt lets the service recognise a chunk it has already
                // been sent.
                options.idempotencyKey = chunkKey(session->sessionId(), index);
                auto transcribing = api->transcribe(audio, QStringLiteral("NONE"), kMimeType,
                                                    double(durationMs) / 1000.0, options);
                const QString transcript = co_await std::move(transcribing);
                // Recorded even if the run was cancelled while the request was under way: the text
                // has arrived, and only the session held by this frame is touched.
                session->onChunkTranscribed(index, transcript.trimmed());
            }
        }
    } catch (...) {
        const QString error = safeErrorText(std::current_exception());
        logLine(kTag, QStringLiteral("Retry failed for chunk %1: %2").arg(index).arg(error));
        // The failure is recorded on the chunk and not passed on, so the retry loop carries on
        // with the next one.
        session->onChunkTranscriptionFailed(index, error);
    }
    // Placed after the try block so it is reached on success, failure and cancel alike. Only the
    // cleaned copy is disposed of, not the recorded chunk.
    if (cleaned && enhance)
        enhance->dispose(*cleaned);
}

QCoro::Task<void> TranscriptionNotifier::appendToNote(QByteArray audio, Note note, QString outputLanguage,
                                                      std::optional<QString> styleId, double durationSeconds)
{
    // An append has no chunk session: its audio comes in as bytes, so a failure leaves no partial
    // take to offer.
    QPointer<TranscriptionNotifier> self(this);
    const quint64 run = m_cancels;
    Run hold(m_services.wakeLock, transcription_texts::addingToYourNote());
    change({.step = TranscriptionStep::transcribing,
            .statusMessage = transcription_texts::transcribingNewRecording(),
            .appending = true});
    try {
        auto transcribing = m_services.api->transcribe(audio, QStringLiteral("auto"), kMimeType, durationSeconds);
        const QString transcript = (co_await std::move(transcribing)).trimmed();
        // Until the columns are updated further down, a cancel at one of these checks leaves the
        // stored note as it was.
        if (!self || cancelledSince(run))
            co_return;
        if (transcript.isEmpty()) {
            change({.step = TranscriptionStep::error, .errorMessage = setTo<QString>(transcription_texts::noSpeech())});
            co_return;
        }
        // The note as it stands now: a rename or an edit saved while the recording was made is joined onto,
        // not replaced by the copy the page held when the append began.
        auto reading = m_services.notes->fetchOne(note.id());
        const std::optional<Note> current = co_await std::move(reading);
        if (!self || cancelledSince(run))
            co_return;
        // Thrown to the handler at the end, where messageFor shows this text unchanged.
        if (!current)
            throw ShownError(transcription_texts::noteNoLongerExists());
        change({.step = TranscriptionStep::refining, .statusMessage = transcription_texts::refiningCombinedNote()});
        // An empty language or an unset style means the note's own, taken from the fresh copy and
        // not from the one passed in.
        const QString language = outputLanguage.isEmpty() ? current->language() : outputLanguage;
        const std::optional<QString> style = styleId ? styleId : current->styleId();
        // Only the new words are sent, so the wording already in the note cannot be changed by the
        // refinement.
        auto refining = m_services.noteText->refine(language, style, transcript);
        const RefineResult refined = co_await std::move(refining);
        if (!self || cancelledSince(run))
            co_return;

        const QJsonObject columns = appendedColumns(*current, transcript, refined, language, style, durationSeconds);
        auto updating = m_services.notes->updateColumns(note.id(), columns);
        const std::optional<Note> updated = co_await std::move(updating);
        if (!self || cancelledSince(run))
            co_return;
        // No row came back from the update, so the note went away between the read and the write.
        if (!updated)
            throw ShownError(transcription_texts::noteNoLongerExists());

        try {
            // Built from the copy read before the update, so it still holds the replaced text.
            // Saving it after the update means a failed update leaves no version behind, and its
            // own failure is only logged because the note already has its new text.
            auto saving = m_services.client->from(QStringLiteral("note_versions")).insert(replacedVersion(*current)).execute();
            co_await std::move(saving);
        } catch (...) {
            logLine(QStringLiteral("Append"), QStringLiteral("Version save failed — non-critical: ")
                                                  + safeErrorText(std::current_exception()));
        }
        if (!self || cancelledSince(run))
            co_return;

        if (m_services.analytics) {
            startDetached(m_services.analytics->logEvent(QStringLiteral("transcription_completed"),
                                                         {{QStringLiteral("path"), QStringLiteral("inline")},
                                                          {QStringLiteral("is_append"), true}}),
                          QStringLiteral("event transcription_completed"));
        }
        // Waited for, so the refresh has finished by the time listeners see the completed step.
        if (m_services.refreshNotes) {
            auto refreshing = m_services.refreshNotes();
            co_await std::move(refreshing);
        }
        if (!self || cancelledSince(run))
            co_return;
        // The embedding is made from the whole joined text, matching what the note now holds, and
        // not from the new words alone.
        startDetached(m_services.noteText->embed(note.id(), columns.value(QStringLiteral("refined_text")).toString()),
                      QStringLiteral("Embedding"));
        change({.step = TranscriptionStep::completed,
                .noteId = setTo<QString>(note.id()),
                .statusMessage = transcription_texts::appended()});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logLine(kTag, QStringLiteral("Append failed: ") + safeErrorText(error));
        if (!self || cancelledSince(run))
            co_return;
        // The appending flag is left on, so the error can still be told apart as one from an
        // append.
        change({.step = TranscriptionStep::error, .errorMessage = setTo<QString>(messageFor(error))});
    }
}

} // namespace corvella
