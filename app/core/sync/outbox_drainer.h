#pragma once

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace corvella {

class BackendClient;

// How a queued note update that met a changed server row is settled.
enum class NoteConflictOutcome {
    alreadyApplied, // the server already holds every queued value: an earlier replay landed but its reply was lost
    keepBoth,       // the change touched content: the server's note stays and the change becomes a copy
    keepFiling,     // only the filing (and other metadata) changed: the folder is applied anyway
    serverWins,     // other metadata only: the change is dropped
};

// Chooses how to settle a queued update (its columns) against the server's current row.
NoteConflictOutcome settleNoteConflict(const QJsonObject &serverRow, const QJsonObject &columns);

// An id in version-4 UUID form derived from the text (MD5), so that replaying the same change again
// writes the same row.
QString deterministicId(const QString &text);

// The row of the copy that keeps a conflicting content change beside the server's note. base is the
// updated_at the change was made against (none: written as "null" into the id), titleSuffix the
// " (offline copy)" text in the app's language.
QJsonObject conflictCopyRow(const QString &noteId, const std::optional<QString> &base, const QJsonObject &serverRow,
                            const QJsonObject &columns, const QString &titleSuffix);

// Whether a failed replay is worth trying again later, keeping the row: no reply at all, a server error
// (5xx), too many requests (429), a request time-out (408), or a refused or expired session (401, or 403
// naming the token). Everything else is a definitive rejection.
bool isTransientOutboxFailure(const std::exception_ptr &error);

// Replays the signed-in user's outbox against the backend tables, strictly in queue order, and settles
// conflicts with what changed on the server meanwhile. Each row that is done, or that the backend rejects
// for good, is removed; the first transient failure keeps its row (one more attempt counted) and every later
// one, and ends the drain. The caller makes sure two drains never run at once.
class OutboxDrainer : public QObject
{
    Q_OBJECT
public:
    using ChangeHook = std::function<void()>;

    // Neither the client nor the cache is owned; both must outlive the drainer.
    OutboxDrainer(BackendClient *client, LocalCacheDb *cache, QObject *parent = nullptr);
    ~OutboxDrainer() override;

    // Called after every row the drainer removes; an empty hook clears it.
    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }

    // True when the user has no outbox row left afterwards, and also when nobody is signed in or there was
    // nothing to replay.
    QCoro::Task<bool> drain();

private:
    void notifyChanged();

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    ChangeHook m_hook;
};

// The one drainer, over the app's backend client and cache database. The note sync controller sets its hook.
inline const Provider<OutboxDrainer> outboxDrainerProvider{"outboxDrainerProvider", [](ProviderScope &scope) {
    return std::make_unique<OutboxDrainer>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider));
}};

} // namespace corvella
