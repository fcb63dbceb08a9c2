#include "features/notes/player/note_audio_removal.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "features/audio/store/local_audio_providers.h"
#include "features/notes/data/notes_repository.h"
#include "features/notes/player/note_player_controller.h"
#include "features/notes/player/note_player_providers.h"
#include "features/notes/state/notes_providers.h"
#include "logging/log.h"

#include <QJsonValue>

namespace corvella {

namespace {
const QString kTag = QStringLiteral("NotePlayer");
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

QString failedText()
{
    return l10nText(QStringLiteral("Couldn't remove the audio from the cloud. Nothing was deleted — try again."),
                    QStringLiteral("Cloud ပေါ်က အသံဖိုင်ကို ဖယ်လို့ မရပါ။ ဘာမှ မဖျက်ရသေးပါ — ထပ်ကြိုးစားပါ။"));
}

QString removedText()
{
    return l10nText(QStringLiteral("Audio removed"), QStringLiteral("အသံဖိုင် ဖယ်ပြီးပါပြီ"));
}

} // namespace noteaudioremoval

QCoro::Task<bool> removeNoteAudio(NoteAudioRemovalPrompt prompt, NoteAudioRemovalServices services, Note note)
{
    if (!prompt.requireOnline())
        co_return false;
    QCoro::Task<bool> asking = prompt.confirm();
    if (!co_await std::move(asking))
        co_return false;

    const QString noteId = note.id();
    services.releasePlayer(noteId);

    const QString path = note.audioStoragePath().value_or(QString());
    if (!path.isEmpty()) {
        try {
            QCoro::Task<> removing = services.removeObject(path);
            co_await std::move(removing);
        } catch (...) {
            logLine(kTag, QStringLiteral("remove audio failed for ") + noteId + QStringLiteral(": ")
                              + safeErrorText(std::current_exception()));
            prompt.showError(noteaudioremoval::failedText());
            co_return false;
        }
    }

    try {
        const QJsonObject cleared{{QStringLiteral("transcription_status"), QJsonValue::Null},
                                  {QStringLiteral("audio_storage_path"), QJsonValue::Null},
                                  {QStringLiteral("audio_duration_seconds"), QJsonValue::Null}};
        QCoro::Task<std::optional<Note>> writing = services.updateColumns(noteId, cleared);
        const std::optional<Note> updated = co_await std::move(writing);
        if (!updated)
            throw std::runtime_error("note " + noteId.toStdString() + " not found");
        services.replaceLocal(*updated);
    } catch (...) {
        // The cloud audio is already gone, so the person's request stands; the row catches up later.
        logLine(kTag, QStringLiteral("clearing the audio columns failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
    }

    try {
        QCoro::Task<> deleting = services.deleteLocal(noteId);
        co_await std::move(deleting);
    } catch (...) {
        logLine(kTag, QStringLiteral("deleting the local audio failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
    }
    services.localAudioChanged();
    prompt.showSuccess(noteaudioremoval::removedText());
    co_return true;
}

NoteAudioRemovalServices noteAudioRemovalServices(ProviderScope &scope)
{
    NoteAudioRemovalServices services;
    QPointer<BackendClient> client = &scope.read(supabaseClientProvider);
    services.removeObject = [client](QString path) -> QCoro::Task<> {
        if (!client)
            throw std::runtime_error("the backend client is gone");
        QCoro::Task<QJsonArray> removing =
            client->storage().from(QString::fromLatin1(NotePlayerController::kBucket)).remove({path});
        co_await std::move(removing);
    };
    QPointer<NotesRepository> notes = &scope.read(notesRepositoryProvider);
    services.updateColumns = [notes](QString noteId, QJsonObject columns) -> QCoro::Task<std::optional<Note>> {
        if (!notes)
            throw std::runtime_error("the notes repository is gone");
        QCoro::Task<std::optional<Note>> writing = notes->updateColumns(noteId, columns);
        co_return co_await std::move(writing);
    };
    QPointer<NotesNotifier> list = &scope.read(notesProvider);
    services.replaceLocal = [list](const Note &note) {
        if (list)
            list->replaceLocal(note);
    };
    QPointer<ProviderScope> owner = &scope;
    services.releasePlayer = [owner](QString noteId) {
        if (owner && owner->exists(notePlayerProvider, noteId))
            owner->read(notePlayerProvider, noteId).release();
    };
    QPointer<LocalAudioStore> store = &scope.read(localAudioStoreProvider);
    services.deleteLocal = [store](QString noteId) -> QCoro::Task<> {
        if (!store)
            co_return;
        QCoro::Task<> removing = store->remove(noteId);
        co_await std::move(removing);
    };
    QPointer<RequestCounter> revision = &scope.read(localAudioRevisionProvider);
    services.localAudioChanged = [revision] {
        if (revision)
            revision->bump();
    };
    return services;
}

} // namespace corvella
