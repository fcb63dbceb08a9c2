#pragma once

#include "core/db/local_cache_db.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvella {

class BackendClient;

// The tag of every outbox log line, the replayers' own included.
inline const QString kOutboxLogTag = QStringLiteral("Outbox");

// Where one queued row is replayed: the signed-in user's backend and cache.
struct OutboxReplayContext
{
    BackendClient *client = nullptr;
    LocalCacheDb *cache = nullptr;
    QString userId;
    // Where a replay puts the note rows it reads back from the server, in order, for the cache: the drainer
    // writes them in the same transaction that settles the queued row, so that a replayed row waits for one
    // sync to disk instead of two. Null: the replay writes them to the cache itself.
    std::shared_ptr<QJsonArray> notesToCache;
};

struct OutboxReplayResult
{
    // The updated_at the server now holds for the row's target, after a write that applied the queued change.
    // Later queued rows of the same target may have been made on top of it (see OutboxReplayer::rebase).
    std::optional<QString> targetUpdatedAt;
};

// A queued row that cannot be replayed as it stands: its payload lacks the shape its entity and op need, or
// no feature replays its entity. Never worth another try: the drainer drops the row.
class OutboxOpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How the rows of one outbox entity go to the backend.
struct OutboxReplayer
{
    // Sends one row; throws what the backend raised, or OutboxOpError.
    using Replay = std::function<QCoro::Task<OutboxReplayResult>(OutboxReplayContext, OutboxOp)>;
    // An earlier row of the drain left `target` at `updatedAt` on the server, and `later` (a row of this
    // replayer's entity, still queued) may have been made on top of that change. Brings later's payload in
    // line and gives true when it changed it, so that the drainer saves it.
    using Rebase = std::function<bool(OutboxOp &later, const QString &target, const QString &updatedAt)>;

    Replay replay;
    // Empty when the entity's rows never build on an earlier row.
    Rebase rebase;
};

// The replayers of the outbox entities, keyed by entity. Each feature registers the entities it queues, from
// its own folder (see OutboxReplayerRegistration), so that the drainer names none of them.
class OutboxReplayers
{
public:
    // A function that registers one feature's replayers.
    using Install = void (*)(OutboxReplayers &);

    OutboxReplayers() = default;
    // Runs each install in turn.
    OutboxReplayers(std::initializer_list<Install> installs);

    // Registers the replayer of one entity; an entity is registered once.
    void add(const QString &entity, OutboxReplayer replayer);
    // Replays the rows whose entity nobody registered.
    void setFallback(OutboxReplayer replayer);
    // The entity's replayer, else the fallback; null when there is neither.
    const OutboxReplayer *find(const QString &entity) const;

private:
    QHash<QString, OutboxReplayer> m_byEntity;
    std::optional<OutboxReplayer> m_fallback;
};

// Writes rows by id into one backend table, without conflict handling and without the note cache: upsert on
// "id", update or delete the row named by the target.
OutboxReplayer plainRowReplayer(const QString &table);

// Declared at namespace scope in a feature's source file, it adds the feature's install to the app's list as
// the program starts:
//     const OutboxReplayerRegistration registration(registerVocabularyOutboxReplayers);
// The app library takes in every object file of every area, so every registration in the app runs. A test or
// tool that links the static libraries builds its own OutboxReplayers from the installs it needs instead.
class OutboxReplayerRegistration
{
public:
    explicit OutboxReplayerRegistration(OutboxReplayers::Install install);
};

// A registry made from every registration of the program.
OutboxReplayers registeredOutboxReplayers();

// The replayers the app's drainer uses; tests put their own in place.
inline const Provider<OutboxReplayers> outboxReplayersProvider{"outboxReplayersProvider", [](ProviderScope &) {
    return std::make_unique<OutboxReplayers>(registeredOutboxReplayers());
}};

} // namespace corvella
