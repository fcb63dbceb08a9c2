/*
 * Runs the removal of a note's audio as one coroutine over two interfaces: the prompt asks and
 * tells, the targets change the data. The first try block holds the steps whose failure ends the
 * removal with an error; the two after it log a failure and let the coroutine reach the success
 * toast. The app's targets at the end hold the provider scope weakly and look up a provider at
 * each call. If the scope has gone, the awaited targets throw into those try blocks, while the
 * plain ones do nothing.
 */
#include "features/notes/player/note_audio_removal.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/notes/data/notes_repository.h"
#include "features/notes/player/note_player_controller.h"
#include "features/notes/player/note_player_providers.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"

#include <QJsonValue>
#include <QPointer>

#include <stdexcept>

namespace corvella {

namespace {
const QString kNoteAudioRemovalTag = QStringLiteral("NotePlayer");
} // namespace

namespace noteaudioremoval {

QString dialogTitle()
{
    return l10nText(QStringLiteral("Remove audio?"), QStringLiteral("အသံ ဖယ်ရှားမလား။"));
}

QString dialogMessage()
{
    return l10nText(
        QStringLiteral("The audio recording will be permanently deleted — from this device and the cloud. The note "
                       "and its transcript stay. You won't be able to play it back or re-transcribe it."),
        QStringLiteral("အသံသွင်းချက်ကို ဒီစက်ကရော cloud ကပါ အပြီးတိုင် ဖျက်ပါလိမ့်မယ်။ မှတ်စုနဲ့ စာသားကတော့ "
                       "ကျန်နေမှာပါ။ နောက်ထပ် ပြန်နားထောင်လို့ရော စာသားပြန်ပြောင်းလို့ပါ မရတော့ပါဘူး။"));
}

QString confirmLabel()
{
    return l10nText(QStringLiteral("Remove"), QStringLiteral("ဖယ်ရှားမယ်"));
}

// Fits only a failure up to and including the cloud removal, because its text promises that
// nothing was deleted.
QString failedText()
{
    return l10nText(QStringLiteral("Couldn't remove the audio from the cloud. Nothing was deleted — try again."),
                    QStringLiteral("Cloud ပေါ်က အသံဖိုင်ကို ဖယ်လို့ မရပါ။ ဘာမှ မဖျက်ရသေးပါ — ထပ်ကြိုးစားပါ။"));
}

QString removedText()
{
    return l10nText(QStringLiteral("Audio removed"), QStringLiteral("အသံဖိုင် ဖယ်ပြီးပါပြီ"), "note audio");
}

} // namespace noteaudioremoval

// The shared pointers are taken by value, so the coroutine keeps the prompt and the targets alive
// across its awaits, whatever the caller does with its own.
QCoro::Task<bool> removeNoteAudio(std::shared_ptr<NoteAudioRemovalPrompt> prompt,
                                  std::shared_ptr<NoteAudioRemovalTargets> targets, QString noteId)
{
    // The prompt has already told the person why, so no further message is shown here.
    if (!prompt->requireOnline())
        co_return false;
    QCoro::Task<bool> asking = prompt->confirm();
    if (!co_await std::move(asking))
        co_return false;

    // Comes before any deletion, so that the player has let go of the recording when deleteLocal()
    // removes it. It is not undone if the cloud step then fails: the note has to be loaded again
    // before it plays.
    targets->releasePlayer(noteId);

    try {
        QCoro::Task<std::optional<Note>> finding = targets->findNote(noteId);
        const std::optional<Note> note = co_await std::move(finding);
        // Without the note its storage path is unknown, so this counts as a failure rather than as
        // a note without cloud audio.
        if (!note)
            throw std::runtime_error("note " + noteId.toStdString() + " not found");
        // An unset path and an empty one both mean that there is no cloud object; the columns and
        // the local copy are still cleared.
        const QString path = note->audioStoragePath().value_or(QString());
        if (!path.isEmpty()) {
            QCoro::Task<> removing = targets->removeObject(path);
            co_await std::move(removing);
        }
    } catch (...) {
        logLine(kNoteAudioRemovalTag, QStringLiteral("remove audio failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
        prompt->showError(noteaudioremoval::failedText());
        co_return false;
    }

    try {
        // The nulls are written out because a key left out of the object would not ask for its
        // column to be cleared.
        const QJsonObject cleared{{QStringLiteral("transcription_status"), QJsonValue::Null},
                                  {QStringLiteral("audio_storage_path"), QJsonValue::Null},
                                  {QStringLiteral("audio_duration_seconds"), QJsonValue::Null}};
        QCoro::Task<std::optional<Note>> writing = targets->updateColumns(noteId, cleared);
        const std::optional<Note> updated = co_await std::move(writing);
        // An absent note is turned into an exception, so that it is logged like a failed write and
        // the notes list keeps its present entry.
        if (!updated)
            throw std::runtime_error("note " + noteId.toStdString() + " not found");
        targets->replaceLocal(*updated);
    } catch (...) {
        // The cloud audio is already gone, so the person's request stands; the row catches up later.
        logLine(kNoteAudioRemovalTag, QStringLiteral("clearing the audio columns failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
    }

    // Has its own try block, so that neither a failed column write nor a failed deletion here
    // keeps the lines below from running.
    try {
        QCoro::Task<> deleting = targets->deleteLocal(noteId);
        co_await std::move(deleting);
    } catch (...) {
        logLine(kNoteAudioRemovalTag, QStringLiteral("deleting the local audio failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
    }
    // Announced after the deletion has been awaited, so that whoever reads the store in response
    // does so once that attempt is over.
    targets->localAudioChanged();
    prompt->showSuccess(noteaudioremoval::removedText());
    co_return true;
}

namespace {

// Each target reads its provider when it is used, so that asking the person needs none of them.
class AppNoteAudioRemovalTargets : public NoteAudioRemovalTargets
{
public:
    explicit AppNoteAudioRemovalTargets(ProviderScope &scope)
        : m_owner(&scope)
    {
    }
    // The helper is static and takes the weak owner by value, so its coroutine does not depend on
    // this object after it suspends. The other awaited targets work the same way.
    QCoro::Task<std::optional<Note>> findNote(QString noteId) override { return findIn(m_owner, std::move(noteId)); }
    QCoro::Task<> removeObject(QString path) override { return removeFrom(m_owner, std::move(path)); }
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        return writeTo(m_owner, std::move(noteId), std::move(columns));
    }
    void replaceLocal(const Note &note) override
    {
        if (m_owner)
            m_owner->read(notesProvider).edits().replaceLocal(note);
    }
    void releasePlayer(QString noteId) override
    {
        // Reading the provider for a note without a player could create one merely to release it,
        // hence the test for existence.
        if (m_owner && m_owner->exists(notePlayerProvider, noteId))
            m_owner->read(notePlayerProvider, noteId).release();
    }
    QCoro::Task<> deleteLocal(QString noteId) override { return deleteFrom(m_owner, std::move(noteId)); }
    void localAudioChanged() override
    {
        if (m_owner)
            m_owner->read(localAudioRevisionProvider).bump();
    }

private:
    // Turns a vanished scope into an exception. From findNote() or removeObject() it ends the
    // removal with the error toast; from updateColumns() or deleteLocal() it is only logged.
    static ProviderScope *require(const QPointer<ProviderScope> &owner)
    {
        if (!owner)
            throw std::runtime_error("the app is closing");
        return owner.data();
    }
    // Coroutines of their own, which read the scope only while it is there.
    static QCoro::Task<std::optional<Note>> findIn(QPointer<ProviderScope> owner, QString noteId)
    {
        // The list is searched first, which saves a fetch for a note it already holds. There is no
        // await inside the loop, and the match is returned as a copy.
        for (const Note &note : require(owner)->read(notesProvider).notes()) {
            if (note.id() == noteId)
                co_return std::optional<Note>(note);
        }
        QCoro::Task<std::optional<Note>> fetching = require(owner)->read(notesRepositoryProvider).fetchOneOrCached(noteId);
        co_return co_await std::move(fetching);
    }
    static QCoro::Task<> removeFrom(QPointer<ProviderScope> owner, QString path)
    {
        // The single path is passed as a list. Awaiting the call matters: an exception from
        // storage has to reach removeNoteAudio() before it clears any column.
        QCoro::Task<QJsonArray> removing = require(owner)
                                               ->read(supabaseClientProvider)
                                               .storage()
                                               .from(QString::fromLatin1(NotePlayerController::kBucket))
                                               .remove({path});
        co_await std::move(removing);
    }
    static QCoro::Task<std::optional<Note>> writeTo(QPointer<ProviderScope> owner, QString noteId, QJsonObject columns)
    {
        QCoro::Task<std::optional<Note>> writing = require(owner)->read(notesRepositoryProvider).updateColumns(noteId, columns);
        co_return co_await std::move(writing);
    }
    static QCoro::Task<> deleteFrom(QPointer<ProviderScope> owner, QString noteId)
    {
        QCoro::Task<> removing = require(owner)->read(localAudioStoreProvider).remove(noteId);
        co_await std::move(removing);
    }

    QPointer<ProviderScope> m_owner;
};

} // namespace

// Only stores the scope; no provider is read until a target is called.
std::shared_ptr<NoteAudioRemovalTargets> noteAudioRemovalTargets(ProviderScope &scope)
{
    return std::make_shared<AppNoteAudioRemovalTargets>(scope);
}

} // namespace corvella
