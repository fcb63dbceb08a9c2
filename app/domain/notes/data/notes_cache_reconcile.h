#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

class BackendClient;
class LocalCacheDb;

// Brings the user's cached notes in line with the server: drops notes the server no longer has and pulls the
// ones whose updated_at differs, leaving notes with queued changes alone. Only ids and times travel in the
// listing; whole rows are pulled for notes that changed. Failures reach the caller. Neither the client nor the
// cache is owned; both must outlive the run.
QCoro::Task<> reconcileCachedNotes(BackendClient *client, LocalCacheDb *cache, QString userId);

} // namespace corvella
