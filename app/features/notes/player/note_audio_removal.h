#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

// What removing a note's audio reaches: storage, the note's row, the notes list, its player and the
// recording on this device. The app's come from its providers (noteAudioRemovalServices); tests give their own.
struct NoteAudioRemovalServices
{
    // The note as the list holds it, else as the server or the cache has it; none when it is unknown.
    std::function<QCoro::Task<std::optional<Note>>(QString noteId)> findNote;
    // Removes the object from the recordings bucket; throws when storage refuses.
    std::function<QCoro::Task<>(QString storagePath)> removeObject;
    // Writes the columns of the note; none when there is no such note.
    std::function<QCoro::Task<std::optional<Note>>(QString noteId, QJsonObject columns)> updateColumns;
    std::function<void(const Note &)> replaceLocal;
    // Stops the note's player, only when one exists.
    std::function<void(QString noteId)> releasePlayer;
    std::function<QCoro::Task<>(QString noteId)> deleteLocal;
    std::function<void()> localAudioChanged;
};

// What the person is asked and told; each answers for the view that asked, if it is still there.
struct NoteAudioRemovalPrompt
{
    // False (after showing the offline or blocked toast) when the backend cannot be reached.
    std::function<bool()> requireOnline;
    // True only when the person confirms.
    std::function<QCoro::Task<bool>()> confirm;
    std::function<void(QString message)> showError;
    std::function<void(QString message)> showSuccess;
};

namespace noteaudioremoval {
QString dialogTitle();
QString dialogMessage();
QString confirmLabel();
QString failedText();
QString removedText();
} // namespace noteaudioremoval

// Deletes a note's audio everywhere once the person confirms: the cloud object first, then the note's three
// audio columns, then the copy on this device. True when the audio is gone. The note is looked up only once
// confirmed, so that the prompt shows at once.
//
// When the cloud object cannot be removed nothing else is touched and the error toast says nothing was
// deleted. Once it is removed the audio is gone as asked, so a failed column write is only logged (the
// repository already queues a write that failed for want of a connection) and the removal goes on.
QCoro::Task<bool> removeNoteAudio(NoteAudioRemovalPrompt prompt, NoteAudioRemovalServices services, QString noteId);

// The app's services, from the scope's providers.
NoteAudioRemovalServices noteAudioRemovalServices(ProviderScope &scope);

} // namespace corvella
