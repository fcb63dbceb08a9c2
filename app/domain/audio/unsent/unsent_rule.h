#pragma once

#include "core/models/timestamp.h"
#include "domain/audio/save/voice_memo_save_state.h"
#include "domain/notes/data/notes_repository.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace corvella {

// What is known of this device's recordings when sign-out asks which of them are not yet in the cloud.
struct UnsentInputs
{
    Timestamp now;
    // Note id -> creation time of its entry in the local audio store.
    QHash<QString, Timestamp> local;
    // Note id -> creation time of its queued upload job.
    QHash<QString, Timestamp> queued;
    // The queued note ids in the queue's order (newest first), which the answer keeps.
    QStringList queuedOrder;
    // The local note ids in the store's order.
    QStringList localOrder;
    QHash<QString, VoiceMemoSaveState> saveStates;
    QStringList saveOrder;
    // Note ids with operations still waiting in the offline outbox.
    QSet<QString> outboxPending;
    // The rows the backend returned, by note id.
    QHash<QString, NoteAudioState> server;
};

// The notes worth asking about, without repeats: queued, then local, then those whose save is pending.
QStringList unsentCandidates(const UnsentInputs &inputs);

// The candidates whose recording is not yet stored in the cloud, in the candidates' order. A note the backend
// does not know is unsent while its save runs or its row still waits in the outbox, and otherwise only when
// its recording is less than an hour old (an older one was most likely deleted elsewhere).
QStringList unsentRecordingIds(const UnsentInputs &inputs);

} // namespace corvella
