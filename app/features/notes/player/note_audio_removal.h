#pragma once

#include "features/notes/player/note_audio_removal_prompt.h"
#include "features/notes/player/note_audio_removal_targets.h"

#include <QString>

#include <QCoroTask>

#include <memory>

namespace corvella {

class ProviderScope;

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
QCoro::Task<bool> removeNoteAudio(std::shared_ptr<NoteAudioRemovalPrompt> prompt,
                                  std::shared_ptr<NoteAudioRemovalTargets> targets, QString noteId);

// The app's targets, from the scope's providers.
std::shared_ptr<NoteAudioRemovalTargets> noteAudioRemovalTargets(ProviderScope &scope);

} // namespace corvella
