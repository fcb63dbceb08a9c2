#pragma once

#include "core/sync/outbox_replayers.h"

#include <QString>

namespace corvella {

// The outbox entities the notes queue.
// A note row: upsert, update (its columns on the updated_at they were made against) or delete.
inline const QString kNoteOutboxEntity = QStringLiteral("note");
// A voice memo's row, upserted as a note.
inline const QString kMemoOutboxEntity = QStringLiteral("memo");
// One edit of a summary or extraction item, queued as its intent so that it lands on what the server holds then.
inline const QString kNoteItemOutboxEntity = QStringLiteral("note_item");

// Registers the replayers of the notes: notes and memos (also the rows of any entity nobody registered, as rows
// queued before entities were told apart are notes), note items, and the to-dos taken from notes until the
// to-dos register their own.
void registerNotesOutboxReplayers(OutboxReplayers &replayers);

} // namespace corvella
