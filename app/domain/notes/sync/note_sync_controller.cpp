/*
 * Hooks, timers and the realtime feed all lead into a few coroutines here, which are started
 * detached so that their failures end up in the log. An outbox change arms a debounce, then the
 * pending marks are republished and a drain sends waiting drafts, replays the outbox and reloads
 * the lists. Feed events go straight into the cache and arm a second debounce for the notes list.
 * Since the controller can be disposed or destroyed during any await, the coroutines hold a
 * guarded pointer and check it before touching members again. Flags keep each kind of run from
 * overlapping itself.
 */
#include "domain/notes/sync/note_sync_controller.h"

#include "backend_client/backend_client.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/models/timestamp.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "core/sync/pending_text_notes.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/folders_sync_access.h"
#include "domain/notes/sync/tasks_sync_access.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("NoteSync");

QString failureText(const std::exception_ptr &failure)
{
    return safeErrorText(failure);
}

// Runs work that nobody waits for; its failure is logged.
template<class T>
QCoro::Task<> logFailure(QCoro::Task<T> work, QString what)
{
    // Both parameters are taken by value, so they live in the coroutine frame and remain valid
    // after the caller has returned.
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kTag, what + QStringLiteral(" failed: ") + failureText(std::current_exception()));
    }
}

// QCoro tasks start eagerly: the work runs on the caller's stack up to its first real suspension,
// so a caller must have its own state ready before calling this.
template<class T>
void startDetached(QCoro::Task<T> work, const QString &what)
{
    // The task keeps running when its handle goes.
    [[maybe_unused]] auto running = logFailure(std::move(work), what);
}

} // namespace

void PendingSyncIdsNotifier::set(QSet<QString> ids)
{
    m_ids = std::move(ids);
    emit changed();
}

const Provider<PendingSyncIdsNotifier> pendingSyncIdsProvider{"pendingSyncIdsProvider", [](ProviderScope &) {
    return std::make_unique<PendingSyncIdsNotifier>();
}};

const QString NoteSyncController::kChannelPrefix = QStringLiteral("notes-sync-");

NoteSyncController::NoteSyncController(ProviderScope &scope, TimerFactory timers, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
    // An empty factory falls back to event loop timers. Each call below must yield a timer of its
    // own, because dispose cancels all three without a null check.
    if (!timers)
        timers = [] { return std::make_unique<QtTriageTimer>(); };
    m_reconcileTimer = timers();
    m_outboxDebounce = timers();
    m_realtimeDebounce = timers();

    m_client = &scope.read(supabaseClientProvider);
    m_notesRepository = &scope.read(notesRepositoryProvider);
    m_drainer = &scope.read(outboxDrainerProvider);
    m_tasks = &scope.read(tasksSyncAccessProvider);
    const QPointer<NoteSyncController> self(this);
    // One hook serves all three sources, so their reports share a single debounce. It holds a
    // guarded pointer because those objects may outlive the controller.
    auto hook = [self] {
        if (self)
            self->onOutboxChanged();
    };
    m_writer = &scope.read(offlineWriterProvider);
    m_writer->setOnOutboxChanged(hook);
    m_drainer->setChangeHook(hook);
    m_tasks->setOnOutboxChanged(hook);

    // This comes last in the constructor because the tasks begin running immediately: members must
    // be set, and the hooks installed, before the first drain can change the outbox.
    startDetached(refreshPending(), QStringLiteral("pending refresh"));
    subscribeRealtime();
    startDetached(maybeDrain(), QStringLiteral("drain"));
    scheduleReconcile();
}

NoteSyncController::~NoteSyncController()
{
    dispose();
}

void NoteSyncController::dispose()
{
    // Raised before anything is torn down, so timer callbacks and resumed coroutines that test it
    // turn back.
    m_disposed = true;
    if (m_writer)
        m_writer->setOnOutboxChanged({});
    if (m_drainer)
        m_drainer->setChangeHook({});
    if (m_tasks)
        m_tasks->setOnOutboxChanged({});
    m_reconcileTimer->cancel();
    m_outboxDebounce->cancel();
    m_realtimeDebounce->cancel();
    closeChannel();
}

std::optional<QString> NoteSyncController::signedInUserId() const
{
    if (!m_scope)
        return std::nullopt;
    // An empty id means nobody is signed in; callers see that as nullopt and need not test for
    // empty strings.
    const QString id = m_scope->read(currentUserProvider).userId();
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

bool NoteSyncController::isOnline() const
{
    return m_scope && m_scope->read(isOnlineProvider).isOnline();
}

void NoteSyncController::scheduleReconcile()
{
    // Each tick arms the next one without waiting for the reconcile it started. If that one is
    // still running after another 900,000 ms (15 minutes), the new call returns at the
    // m_reconciling check. Capturing this is enough because the controller owns the timer and
    // cancels it in dispose.
    m_reconcileTimer->start(kReconcileEvery, [this] {
        if (m_disposed)
            return;
        startDetached(maybeReconcile(), QStringLiteral("reconcile"));
        scheduleReconcile();
    });
}

void NoteSyncController::onOutboxChanged()
{
    if (m_disposed)
        return;
    // A burst of changes (the drainer reports every row it removes) leads to one refresh and one drain.
    m_outboxDebounce->start(kOutboxDebounce, [this] {
        if (m_disposed)
            return;
        startDetached(refreshPending(), QStringLiteral("pending refresh"));
        startDetached(maybeDrain(), QStringLiteral("drain"));
    });
}

QCoro::Task<> NoteSyncController::refreshPending()
{
    QPointer<NoteSyncController> self(this);
    if (!m_scope || m_disposed)
        co_return;
    // Remembered before the await, so that the ids read for this user can be dropped if the
    // account changes while the query runs.
    const std::optional<QString> user = signedInUserId();
    QSet<QString> ids;
    if (user) {
        auto reading = m_scope->read(localCacheDbProvider).outbox().pendingNoteIds(*user);
        ids = co_await reading;
        // Another user signed in meanwhile: their own refresh publishes their marks.
        if (!self || !m_scope || m_disposed || signedInUserId() != user)
            co_return;
    }
    // Without a user the set is still empty here, so signing out clears the marks of the previous
    // account.
    m_scope->read(pendingSyncIdsProvider).set(std::move(ids));
}

QCoro::Task<> NoteSyncController::maybeDrain()
{
    QPointer<NoteSyncController> self(this);
    // This first check only spares needless work. The flag is not raised until after two awaits,
    // so two calls can both get past this point; the check just before the flag is set decides
    // which of them drains.
    if (m_draining || m_disposed || !isOnline())
        co_return;
    auto flushing = flushPendingTextNotes();
    co_await flushing;
    if (!self || m_disposed || !m_scope)
        co_return;

    if (const std::optional<QString> user = signedInUserId()) {
        auto counting = m_scope->read(localCacheDbProvider).outbox().pendingOpCount(*user);
        const int queued = co_await counting;
        if (!self || !m_scope)
            co_return;
        // With nothing queued, the marks are refreshed but the lists are not reloaded.
        if (queued == 0) {
            auto refreshing = refreshPending();
            co_await refreshing;
            co_return;
        }
    }
    // Only one drain at a time: a second one would replay the same operations again.
    if (m_draining || !m_drainer)
        co_return;
    m_draining = true;
    // The exception is stored because co_await is not allowed inside a catch block, and because
    // the flag reset and the reloads must happen after a failed replay too. It is rethrown at the
    // end.
    std::exception_ptr failure;
    try {
        auto draining = m_drainer->drain();
        co_await draining;
    } catch (...) {
        failure = std::current_exception();
    }
    // The members are gone in this case, so the flag is left alone, but the caller still gets the
    // failure.
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    m_draining = false;
    auto refreshing = refreshPending();
    co_await refreshing;
    // Tested again because the controller may have been destroyed while the marks were being
    // refreshed.
    if (self)
        reloadLists();
    if (failure)
        std::rethrow_exception(failure);
}

void NoteSyncController::reloadLists()
{
    if (!m_scope || m_disposed)
        return;
    // Three independent tasks: a failure in one is logged under its own name and does not stop the
    // others.
    startDetached(m_scope->read(notesProvider).refreshNotes(false), QStringLiteral("notes refresh"));
    if (m_tasks)
        startDetached(m_tasks->refresh(), QStringLiteral("to-do refresh"));
    startDetached(m_scope->read(foldersSyncAccessProvider).refresh(), QStringLiteral("folders refresh"));
}

QCoro::Task<> NoteSyncController::maybeReconcile()
{
    QPointer<NoteSyncController> self(this);
    if (m_reconciling || m_disposed || !isOnline() || !m_notesRepository)
        co_return;
    // There is no suspension between the check above and this line, so two reconciles cannot both
    // pass it.
    m_reconciling = true;
    try {
        auto reconciling = m_notesRepository->reconcile();
        co_await reconciling;
    } catch (...) {
        logLine(kTag, QStringLiteral("reconcile failed: ") + failureText(std::current_exception()));
    }
    if (self)
        m_reconciling = false;
}

QCoro::Task<> NoteSyncController::drainThenReconcile()
{
    QPointer<NoteSyncController> self(this);
    // The drain goes first so that queued changes get their chance to reach the server before the
    // cache is matched against it. Its failure is caught here so that the reconcile still runs. If
    // another drain is already under way, maybeDrain returns at once and the reconcile may overlap
    // with it.
    try {
        auto draining = maybeDrain();
        co_await draining;
    } catch (...) {
        logLine(kTag, QStringLiteral("drain failed: ") + failureText(std::current_exception()));
    }
    if (!self)
        co_return;
    auto reconciling = maybeReconcile();
    co_await reconciling;
}

void NoteSyncController::onUserChanged()
{
    if (m_disposed)
        return;
    // After a sign-out this publishes an empty set, and the call below closes the old feed without
    // opening a new one.
    startDetached(refreshPending(), QStringLiteral("pending refresh"));
    subscribeRealtime();
}

void NoteSyncController::closeChannel()
{
    RealtimeChannel *channel = m_channel;
    // Cleared before the channel is removed, so that a nested call during the removal finds no
    // channel to close twice.
    m_channel = nullptr;
    if (!channel)
        return;
    if (m_client)
        m_client->removeChannel(channel);
    else
        channel->unsubscribe();
}

void NoteSyncController::subscribeRealtime()
{
    // The old feed goes first in every case, including when no session follows, so at most one
    // channel is held.
    closeChannel();
    if (m_disposed || !m_client)
        return;
    const std::optional<Session> &session = m_client->auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return;
    const QString userId = session->user.id;
    // For a user id "u1" the channel is "notes-sync-u1" and the row filter below is
    // "user_id=eq.u1".
    RealtimeChannel *channel = m_client->channel(kChannelPrefix + userId);
    const QPointer<NoteSyncController> self(this);
    PostgresChangeFilter filter;
    filter.event = QStringLiteral("*");
    filter.schema = QStringLiteral("public");
    filter.table = QStringLiteral("notes");
    filter.filter = QStringLiteral("user_id=eq.") + userId;
    // The handler keeps the id the feed was opened for, so a late event is judged by that user and
    // not by whoever is signed in by then. It is registered before subscribe so that the filter is
    // in place when the channel joins.
    channel->onPostgresChanges(filter, [self, userId](const PostgresChangePayload &change) {
        if (self)
            self->handleChange(change, userId);
    });
    channel->subscribe([](RealtimeSubscribeStatus status, const QString &error) {
        // Closed is this controller leaving the channel.
        if (status == RealtimeSubscribeStatus::subscribed || status == RealtimeSubscribeStatus::closed)
            return;
        logLine(kTag, QStringLiteral("feed ") + realtimeSubscribeStatusName(status)
                          + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    });
    m_channel = channel;
}

void NoteSyncController::handleChange(const PostgresChangePayload &change, const QString &userId)
{
    if (m_disposed || !m_scope)
        return;
    const bool deleted = change.eventType == QLatin1String("DELETE");
    // A deleted row is described by the old record, other changes by the new one. Without a string
    // id the event is dropped and no list refresh follows.
    const QJsonObject &record = deleted ? change.oldRecord : change.newRecord;
    const QJsonValue id = record.value(QStringLiteral("id"));
    if (!id.isString())
        return;
    LocalCacheDb &cache = m_scope->read(localCacheDbProvider);
    if (deleted) {
        // Deletion goes by id alone; only the branch below compares the owner. A row of another
        // user is not cached, yet it still arms the refresh timer.
        startDetached(cache.deleteNote(id.toString()), QStringLiteral("cache delete"));
    } else if (change.newRecord.value(QStringLiteral("user_id")).toString() == userId) {
        startDetached(cache.upsertNotes(QJsonArray{change.newRecord}), QStringLiteral("cache write"));
    }
    // A burst of changes leads to one list refresh.
    m_realtimeDebounce->start(kRealtimeDebounce, [this] {
        if (m_disposed || !m_scope)
            return;
        startDetached(m_scope->read(notesProvider).refreshNotes(false), QStringLiteral("notes refresh"));
    });
}

QCoro::Task<> NoteSyncController::flushPendingTextNotes()
{
    QPointer<NoteSyncController> self(this);
    if (m_flushingTextNotes || m_disposed || !m_scope)
        co_return;
    const std::optional<QString> user = signedInUserId();
    if (!user)
        co_return;
    // Raised before the first await, so a second flush returns early instead of sending the same
    // drafts again.
    m_flushingTextNotes = true;
    try {
        PendingTextNotes &drafts = m_scope->read(pendingTextNotesProvider);
        const QString userId = *user;
        auto flushing = drafts.flush(
            userId,
            [self, userId](PendingTextNote draft) -> QCoro::Task<> {
                if (!self)
                    throw std::runtime_error("note sync closed");
                // Throwing above, rather than returning normally, keeps a draft that was not sent
                // from looking like a saved one.
                return self->createFromDraft(std::move(draft), userId);
            },
            [self](PendingTextNote draft) -> QCoro::Task<bool> {
                if (!self)
                    throw std::runtime_error("note sync closed");
                return self->updateFromDraft(std::move(draft));
            });
        const int saved = co_await flushing;
        if (saved > 0)
            logLine(kTag, QStringLiteral("saved %1 waiting text note(s)").arg(saved));
    } catch (...) {
        // Swallowed after logging, so that maybeDrain goes on to replay the outbox even when the
        // drafts could not be sent.
        logLine(kTag, QStringLiteral("waiting text notes: ") + failureText(std::current_exception()));
    }
    if (self)
        m_flushingTextNotes = false;
}

QCoro::Task<> NoteSyncController::createFromDraft(PendingTextNote draft, QString userId)
{
    QPointer<NoteSyncController> self(this);
    if (!m_scope || !m_notesRepository)
        throw std::runtime_error("note sync closed");
    const Timestamp writtenAt = Timestamp::fromDateTime(draft.savedAt);
    // A typed note has had no refinement, so both text fields start with the same draft text.
    const Note note(NoteFields{
        .userId = userId,
        .title = draft.title,
        .originalText = draft.text,
        .refinedText = draft.text,
        .language = draft.language,
        .createdAt = writtenAt,
        .updatedAt = Timestamp::now(),
    });
    QJsonObject row = note.toJson();
    // The note was built without an id, so the key is left out of the row; the list below gets the
    // note that insert returns.
    row.remove(QStringLiteral("id"));
    // The note keeps the time it was typed, not the time it reached the backend.
    if (draft.savedAt.isValid())
        row.insert(QStringLiteral("created_at"), writtenAt.toIsoString());
    NotesRepository *repository = m_notesRepository;
    auto inserting = repository->insert(row);
    const Note saved = co_await inserting;
    // The insert has succeeded by now, so this returns normally: throwing would report a saved
    // draft as failed.
    if (!self || !m_scope)
        co_return;
    m_scope->read(notesProvider).edits().insertLocal(saved);
    AnalyticsClient &analytics = m_scope->read(analyticsClientProvider);
    // Detached, so a failing analytics call is logged and does not make the draft count as
    // unsaved.
    startDetached(analytics.logEvent(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("quick_note_direct")}}),
                  QStringLiteral("event note_created"));
}

QCoro::Task<bool> NoteSyncController::updateFromDraft(PendingTextNote draft)
{
    QPointer<NoteSyncController> self(this);
    // False tells flush that no note was updated: here because there is nothing to address,
    // further down because the repository returned no note.
    if (!m_notesRepository || !draft.noteId)
        co_return false;
    NotesRepository *repository = m_notesRepository;
    auto updating = repository->updateColumns(*draft.noteId, QJsonObject{
                                                                 {QStringLiteral("title"), draft.title},
                                                                 {QStringLiteral("original_text"), draft.text},
                                                                 {QStringLiteral("refined_text"), draft.text},
                                                             });
    const std::optional<Note> saved = co_await updating;
    if (!saved)
        co_return false;
    if (self && m_scope)
        m_scope->read(notesProvider).edits().replaceLocal(*saved);
    // True even when the controller has gone meanwhile, because the backend has the update and
    // only the local list was skipped.
    co_return true;
}

std::unique_ptr<NoteSyncController> makeNoteSyncController(ProviderScope &scope, NoteSyncController::TimerFactory timers)
{
    auto controller = std::make_unique<NoteSyncController>(scope, std::move(timers));
    NoteSyncController *raw = controller.get();
    // Using the controller as the context object ends the connection when it is destroyed, so the
    // raw pointer is not used after that. The signal covers every provider of the scope, hence the
    // comparison by name.
    QObject::connect(&scope, &ProviderScope::providerDisposed, raw, [raw](const QString &name) {
        if (name == noteSyncControllerProvider.name())
            raw->dispose();
    });
    return controller;
}

const Provider<NoteSyncController> noteSyncControllerProvider{"noteSyncControllerProvider", [](ProviderScope &scope) {
    return makeNoteSyncController(scope);
}};

} // namespace corvella
