#pragma once

#include "core/db/local_cache_db.h"
#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

// The user's cached notes, newest first, read into notes off the event loop; unreadable rows are skipped.
QCoro::Task<QList<Note>> readCachedNotes(LocalCacheDb &cache, QString userId);
// The newest `limit` readable cached notes of the user, newest first.
QCoro::Task<QList<Note>> readNewestCachedNotes(LocalCacheDb &cache, QString userId, int limit);

} // namespace corvella
