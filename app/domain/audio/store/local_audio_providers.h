#pragma once

#include "core/state/request_counter.h"
#include "core/state/revision_read.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/store/not_yet_uploaded_notes.h"
#include "providers/provider_scope.h"

#include <optional>

namespace corvella {

// The note ids of every job in the upload queue, whatever its status; throws when the queue cannot be read.
class UploadQueue;
QCoro::Task<QSet<QString>> queuedUploadNoteIds(UploadQueue &queue);

// The app's one store of local recordings, in the documents folder, sparing queued and not-yet-uploaded notes.
extern const Provider<LocalAudioStore> localAudioStoreProvider;
// Raised by one by every caller that saves, deletes, trims or changes the status of a recording, so that
// views showing local audio read again. The store itself never raises it.
extern const Provider<RequestCounter> localAudioRevisionProvider;
// Per note id: the store's entry for the note, read again at every revision; disposed once nothing watches it.
using LocalAudioEntryRead = RevisionRead<std::optional<LocalAudioEntry>>;
extern const ProviderFamily<LocalAudioEntryRead, QString> localAudioEntryProvider;
extern const Provider<NotYetUploadedNotes> notYetUploadedNotesProvider;

// Makes the sign-out's access to local audio (clearing it, its size) go to the store.
void installLocalAudioStoreAccess(ProviderScope &scope);

} // namespace corvella
