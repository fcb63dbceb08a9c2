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
    return l10nText(QStringLiteral("Audio removed"), QStringLiteral("အသံဖိုင် ဖယ်ပြီးပါပြီ"), "note audio");
}

} // namespace noteaudioremoval

QCoro::Task<bool> removeNoteAudio(NoteAudioRemovalPrompt prompt, NoteAudioRemovalServices services, QString noteId)
{
    if (!prompt.requireOnline())
        co_return false;
    QCoro::Task<bool> asking = prompt.confirm();
    if (!co_await std::move(asking))
        co_return false;

    services.releasePlayer(noteId);

    try {
        QCoro::Task<std::optional<Note>> finding = services.findNote(noteId);
        const std::optional<Note> note = co_await std::move(finding);
        if (!note)
            throw std::runtime_error("note " + noteId.toStdString() + " not found");
        const QString path = note->audioStoragePath().value_or(QString());
        if (!path.isEmpty()) {
            QCoro::Task<> removing = services.removeObject(path);
            co_await std::move(removing);
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("remove audio failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
        prompt.showError(noteaudioremoval::failedText());
        co_return false;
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
    // Each service reads its provider when it is used, so that asking the person needs none of them.
    QPointer<ProviderScope> owner = &scope;
    auto require = [owner] {
        if (!owner)
            throw std::runtime_error("the app is closing");
        return owner.data();
    };
    NoteAudioRemovalServices services;
    services.findNote = [require](QString noteId) -> QCoro::Task<std::optional<Note>> {
        for (const Note &note : require()->read(notesProvider).notes()) {
            if (note.id() == noteId)
                co_return std::optional<Note>(note);
        }
        QCoro::Task<std::optional<Note>> fetching = require()->read(notesRepositoryProvider).fetchOneOrCached(noteId);
        co_return co_await std::move(fetching);
    };
    services.removeObject = [require](QString path) -> QCoro::Task<> {
        QCoro::Task<QJsonArray> removing = require()
                                               ->read(supabaseClientProvider)
                                               .storage()
                                               .from(QString::fromLatin1(NotePlayerController::kBucket))
                                               .remove({path});
        co_await std::move(removing);
    };
    services.updateColumns = [require](QString noteId, QJsonObject columns) -> QCoro::Task<std::optional<Note>> {
        QCoro::Task<std::optional<Note>> writing = require()->read(notesRepositoryProvider).updateColumns(noteId, columns);
        co_return co_await std::move(writing);
    };
    services.replaceLocal = [owner](const Note &note) {
        if (owner)
            owner->read(notesProvider).edits().replaceLocal(note);
    };
    services.releasePlayer = [owner](QString noteId) {
        if (owner && owner->exists(notePlayerProvider, noteId))
            owner->read(notePlayerProvider, noteId).release();
    };
    services.deleteLocal = [require](QString noteId) -> QCoro::Task<> {
        QCoro::Task<> removing = require()->read(localAudioStoreProvider).remove(noteId);
        co_await std::move(removing);
    };
    services.localAudioChanged = [owner] {
        if (owner)
            owner->read(localAudioRevisionProvider).bump();
    };
    return services;
}

} // namespace corvella
