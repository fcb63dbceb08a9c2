/*
 * Reads and writes to-dos on the backend and keeps a local copy of the lists in step when a write
 * has to be queued. insert(), update() and remove() each give the OfflineWriter two steps: send,
 * which runs the query, and keep, which patches the kept lists and then queues the change in the
 * outbox. Changes to the kept lists run one at a time through m_patches, shared by storeLists()
 * and patchCache(). Reads return what the backend answers without storing it, so the caller passes
 * the rows to storeLists().
 */
#include "domain/tasks/data/tasks_repository.h"

#include "backend_client/backend_client.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/serial_steps.h"
#include "core/sync/offline_writer.h"
#include "core/utils/text_utils.h"
#include "domain/tasks/data/task_lists_cache.h"
#include "logging/log.h"

namespace corvella {

const QString TasksRepository::kOutboxEntity = QStringLiteral("task");

namespace {

const QString kTable = QStringLiteral("tasks");
// Each to-do with the title of the note it came from, for the list to name where it came from.
const QString kListColumns = QStringLiteral("*, notes(title)");
const QString kRepoTag = QStringLiteral("TasksRepo");

// Taking the query by value keeps it alive in the coroutine frame until the request ends. The
// response is dropped; a failure passes on as an exception.
QCoro::Task<> sendQuery(PostgrestQuery query)
{
    co_await query.execute();
}

} // namespace

TasksRepository::TasksRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
    , m_writer(writer)
    , m_patches(new SerialSteps(this))
{ }

TasksRepository::~TasksRepository() = default;

QList<Task> TasksRepository::tasksOf(const QJsonArray &rows)
{
    QList<Task> tasks;
    for (const QJsonValue &row : rows) {
        // The try stands inside the loop so that one bad row costs only itself. The result can
        // therefore be shorter than the input, and positions in the two need not match.
        try {
            tasks.append(Task::fromJson(row.toObject()));
        } catch (const std::exception &error) {
            logLine(kRepoTag, QStringLiteral("unreadable row left out: ") + safeErrorText(error));
        }
    }
    return tasks;
}

QCoro::Task<QJsonArray> TasksRepository::fetchOpenRows()
{
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select(kListColumns).isNull(QStringLiteral("completed_at"))
                                                  .order(QStringLiteral("created_at"), OrderOptions{false}).execute();
    // The rows stay raw JSON so that storeLists() can keep them as they came; tasksOf() turns them
    // into to-dos.
    co_return (co_await std::move(reading)).rows();
}

QCoro::Task<QJsonArray> TasksRepository::fetchCompletedRows()
{
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select(kListColumns).notNull(QStringLiteral("completed_at"))
                                                  .order(QStringLiteral("completed_at"), OrderOptions{false})
                                                  .limit(kLatestCompleted).execute();
    co_return (co_await std::move(reading)).rows();
}

QCoro::Task<QList<Task>> TasksRepository::fetchForNote(QString noteId)
{
    // The default columns are read here, not kListColumns, so these rows lack the joined note
    // title. The "source" filter leaves out to-dos that name the note but have another source.
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select().eq(QStringLiteral("note_id"), noteId)
                                                  .eq(QStringLiteral("source"), QStringLiteral("note"))
                                                  .order(QStringLiteral("created_at")).execute();
    co_return tasksOf((co_await std::move(reading)).rows());
}

QCoro::Task<std::optional<QJsonObject>> TasksRepository::cachedLists(QString userId)
{
    QCoro::Task<std::optional<QJsonValue>> reading = m_cache->getEntry(task_lists_cache::key(userId));
    const std::optional<QJsonValue> entry = co_await std::move(reading);
    if (!entry || !entry->isObject())
        co_return std::nullopt;
    // After normalizing, both lists are present, so the caller needs no check for a missing one.
    co_return task_lists_cache::normalized(entry->toObject());
}

QCoro::Task<> TasksRepository::storeLists(QString userId, QJsonArray open, QJsonArray completed)
{
    QPointer<TasksRepository> self(this);
    // The step captures the cache and its values, not this, so it never touches the repository's
    // members. Captures live in the closure and not in the coroutine frame, so the closure must
    // outlive the running step.
    std::function<QCoro::Task<>()> step = [cache = m_cache, userId, open, completed]() -> QCoro::Task<> {
        QCoro::Task<> writing = cache->putEntry(task_lists_cache::key(userId),
                                                QJsonObject{{"open", open}, {"completed", completed}});
        co_await std::move(writing);
    };
    try {
        // Storing goes through the same queue as the patches; otherwise a patch that had read the
        // old entry could write it back over these lists.
        QCoro::Task<> running = m_patches->run(std::move(step));
        co_await std::move(running);
    } catch (const std::exception &error) {
        logLine(kRepoTag, QStringLiteral("cache write failed: ") + safeErrorText(error));
    }
}

QCoro::Task<> TasksRepository::patchCache(QString userId, std::function<QJsonObject(const QJsonObject &)> change)
{
    // Reading, changing and writing form one step of the queue. If removals of A and B both read
    // open [A, B, C] at once, one would write [B, C] and the other [A, C], and the later write
    // would bring a removed row back.
    std::function<QCoro::Task<>()> step = [cache = m_cache, userId, change]() -> QCoro::Task<> {
        const QString key = task_lists_cache::key(userId);
        QCoro::Task<std::optional<QJsonValue>> reading = cache->getEntry(key);
        const std::optional<QJsonValue> entry = co_await std::move(reading);
        // The lists are made by a successful read only: a patch never makes them up from one change.
        if (!entry || !entry->isObject())
            co_return;
        QCoro::Task<> writing = cache->putEntry(key, change(entry->toObject()));
        co_await std::move(writing);
    };
    try {
        QCoro::Task<> running = m_patches->run(std::move(step));
        co_await std::move(running);
    } catch (const std::exception &error) {
        // A failed patch ends here, so the callers still go on to queue the change in the outbox.
        logLine(kRepoTag, QStringLiteral("cache patch failed: ") + safeErrorText(error));
    }
}

QCoro::Task<QString> TasksRepository::insert(QJsonObject row)
{
    const QJsonValue given = row.value(QStringLiteral("id"));
    // The id is fixed before anything is sent, so the server row, the kept row, the outbox entry
    // and the returned value all carry the same one. A missing, empty or non-string id is
    // replaced.
    const QString id = given.isString() && !given.toString().isEmpty() ? given.toString() : uuidV4();
    row.insert(QStringLiteral("id"), id);
    QPointer<TasksRepository> self(this);
    const PostgrestQuery query = m_client->from(kTable).insert(row);
    // The query is copied into the step, so sending needs neither the repository nor its client
    // pointer. The kept lists are not touched on this path.
    OfflineWriter::Send<QString> send = [query, id]() -> QCoro::Task<QString> {
        co_await sendQuery(query);
        co_return id;
    };
    OfflineWriter::Keep<QString> keep = [self, row, id](OfflineWrite offline) -> QCoro::Task<KeptOffline<QString>> {
        // Only this copy gets the columns added below; the row in the query was sent without them.
        QJsonObject local = row;
        if (!local.value(QStringLiteral("user_id")).isString())
            local.insert(QStringLiteral("user_id"), offline.userId());
        // This replaces any "created_at" already in the row.
        local.insert(QStringLiteral("created_at"), Timestamp::now().toIsoString());
        if (self) {
            // When no lists are kept for the user, the patch changes nothing, and the row is still
            // queued below.
            QCoro::Task<> patching = self->patchCache(
                offline.userId(), [local](const QJsonObject &lists) { return task_lists_cache::withInserted(lists, local); });
            co_await std::move(patching);
        }
        // The whole row is queued, unlike in update(), so that the replay can create it without
        // the kept lists.
        co_await offline.enqueue(id, QStringLiteral("upsert"), local, kOutboxEntity);
        co_return KeptOffline<QString>{id, QStringLiteral("offline create queued ") + id};
    };
    QCoro::Task<QString> writing = m_writer->write<QString>(this, kRepoTag, std::move(send), std::move(keep));
    co_return co_await std::move(writing);
}

QCoro::Task<> TasksRepository::update(QString id, QJsonObject patch)
{
    QPointer<TasksRepository> self(this);
    const PostgrestQuery query = m_client->from(kTable).update(patch).eq(QStringLiteral("id"), id);
    OfflineWriter::Send<void> send = [query] { return sendQuery(query); };
    OfflineWriter::Keep<void> keep = [self, id, patch](OfflineWrite offline) -> QCoro::Task<KeptOffline<void>> {
        if (self) {
            QCoro::Task<> patching = self->patchCache(offline.userId(), [id, patch](const QJsonObject &lists) {
                // The patch is merged when the step runs, so it applies to the lists left by
                // earlier queued steps, including a to-do inserted offline just before.
                return task_lists_cache::withUpdated(lists, id, patch);
            });
            co_await std::move(patching);
        }
        // Just the changed columns are queued, not the merged row.
        co_await offline.enqueue(id, QStringLiteral("update"), patch, kOutboxEntity);
        co_return KeptOffline<void>{QStringLiteral("offline update queued ") + id};
    };
    QCoro::Task<> writing = m_writer->write<void>(this, kRepoTag, std::move(send), std::move(keep));
    co_await std::move(writing);
}

QCoro::Task<> TasksRepository::remove(QString id)
{
    QPointer<TasksRepository> self(this);
    const PostgrestQuery query = m_client->from(kTable).remove().eq(QStringLiteral("id"), id);
    OfflineWriter::Send<void> send = [query] { return sendQuery(query); };
    OfflineWriter::Keep<void> keep = [self, id](OfflineWrite offline) -> QCoro::Task<KeptOffline<void>> {
        if (self) {
            QCoro::Task<> patching = self->patchCache(
                offline.userId(), [id](const QJsonObject &lists) { return task_lists_cache::withRemoved(lists, id); });
            co_await std::move(patching);
        }
        // The payload is empty because the id alone names the row to delete.
        co_await offline.enqueue(id, QStringLiteral("delete"), QJsonObject(), kOutboxEntity);
        co_return KeptOffline<void>{QStringLiteral("offline delete queued ") + id};
    };
    QCoro::Task<> writing = m_writer->write<void>(this, kRepoTag, std::move(send), std::move(keep));
    co_await std::move(writing);
}

QCoro::Task<> TasksRepository::queueRemove(QString id)
{
    QPointer<TasksRepository> self(this);
    // The kept lists and the outbox entry both need a user id, so without one nothing is changed
    // or queued.
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return;
    QCoro::Task<> patching = patchCache(*user, [id](const QJsonObject &lists) { return task_lists_cache::withRemoved(lists, id); });
    co_await std::move(patching);
    // m_cache is a member, so it may be read only if the repository survived the wait.
    if (!self)
        co_return;
    // The operation has the same form as the one remove() queues offline. Unlike a failed cache
    // patch, a failure here reaches the caller.
    QCoro::Task<qint64> queuing = m_cache->outbox().enqueueOp(id, QStringLiteral("delete"), QJsonObject(), *user, kOutboxEntity);
    co_await std::move(queuing);
    logLine(kRepoTag, QStringLiteral("delete queued at quit ") + id);
}

QCoro::Task<> TasksRepository::upsertMany(QJsonArray rows)
{
    // The conflict key is the pair: the same "dedupe_key" under two notes gives two rows, while a
    // repeat under one note is left out. The call goes straight to the client, so a failure
    // reaches the caller and the kept lists do not change.
    QCoro::Task<PostgrestResponse> writing =
        m_client->from(kTable).upsert(rows, QStringLiteral("note_id,dedupe_key"), true).execute();
    co_await std::move(writing);
}

const Provider<TasksRepository> tasksRepositoryProvider{"tasksRepositoryProvider", [](ProviderScope &scope) {
    return std::make_unique<TasksRepository>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider),
                                             &scope.read(offlineWriterProvider));
}};

} // namespace corvella
