/*
 * Keeps the signed-in user's to-do lists in one state and lets ticks, edits and deletes appear
 * before the backend answers. build() shows the kept lists first and then reads fresh ones, or
 * reads at once when none are kept; fetch() stores what it read and lays pending ticks and deletes
 * over it. Each local change bumps m_generation, so a read begun before it is dropped. A coroutine
 * that touches members after a co_await first checks a QPointer to the notifier, which may have
 * gone. A waiting delete stays in m_pendingDeletes until it is committed, undone or abandoned.
 */
#include "domain/tasks/state/tasks_notifier.h"

#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/latch.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/tasks/data/tasks_repository.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/pending_task_delete.h"
#include "domain/tasks/state/task_patch.h"
#include "logging/log.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Tasks");

QJsonValue completionValue(const std::optional<Timestamp> &completedAt)
{
    return completedAt ? QJsonValue(completedAt->toIsoString()) : QJsonValue(QJsonValue::Null);
}

} // namespace

TasksNotifier::TasksNotifier(TasksRepository *repository, CurrentUserNotifier &user, NoteTasksChanged noteTasksChanged,
                             QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &id) { startOver(id); }))
    , m_noteTasksChanged(std::move(noteTasksChanged))
{
    QCoro::connect(build(), this, [] {});
}

TasksNotifier::~TasksNotifier()
{
    // Gives false to each caller still awaiting deleteWithUndo(). Nothing is sent from here, so
    // waiting deletes that should outlast the app must have gone through beforeQuit() first.
    for (auto &[id, pending] : m_pendingDeletes) {
        if (pending)
            pending->settle(false);
    }
}

QList<Task> TasksNotifier::tasks() const
{
    const TasksState shown = lists();
    return shown.open() + shown.completed();
}

std::optional<QString> TasksNotifier::userId() const
{
    return m_user->signedInUser();
}

void TasksNotifier::show(TasksState lists)
{
    // Taken before the lists are moved into m_state, and kept in m_progress so that noteProgress()
    // agrees with the new lists when changed() goes out.
    const QHash<QString, TaskProgress> before = std::exchange(m_progress, lists.progressByNote());
    m_state = State::data(std::move(lists));
    emit changed();
    QSet<QString> notes;
    // A note that dropped out of the lists compares against a default TaskProgress. With notes A
    // and B before, and A unchanged plus C now, this loop finds B and the next one C.
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (m_progress.value(it.key()) != it.value())
            notes.insert(it.key());
    }
    for (auto it = m_progress.begin(); it != m_progress.end(); ++it) {
        if (!before.contains(it.key()))
            notes.insert(it.key());
    }
    for (const QString &note : std::as_const(notes))
        emit noteProgressChanged(note);
}

TasksState TasksNotifier::overlay(TasksState lists) const
{
    // Deletes go first: a to-do both ticked and deleted is then missing from the lists, so the
    // loop over ticks passes it by instead of placing it back.
    for (const auto &[id, pending] : m_pendingDeletes)
        lists = lists.without(id);
    for (auto it = m_pendingTicks.begin(); it != m_pendingTicks.end(); ++it) {
        if (lists.indexOf(it.key()) >= 0)
            lists = lists.placing(it.value().second, 0);
    }
    return lists;
}

void TasksNotifier::startOver(const std::optional<QString> &userId)
{
    // A delete made by one user is never sent under another's session.
    for (auto it = m_pendingDeletes.begin(); it != m_pendingDeletes.end();) {
        QPointer<PendingTaskDelete> pending = it->second;
        if (pending && (!userId || pending->userId() != *userId)) {
            // Erased before settling, since finished() may resume code that looks into
            // m_pendingDeletes. A delete made under the id now signed in stays, and overlay()
            // keeps its to-do hidden.
            it = m_pendingDeletes.erase(it);
            pending->settle(false);
            pending->deleteLater();
        } else {
            ++it;
        }
    }
    // A tick still being written then finds no entry under its serial, so its failure does not put
    // an old to-do into the new lists.
    m_pendingTicks.clear();
    QCoro::connect(build(), this, [] {});
}

QCoro::Task<> TasksNotifier::build()
{
    QPointer<TasksNotifier> self(this);
    ++m_generation;
    const quint64 build = ++m_buildGeneration;
    const std::optional<QString> user = userId();
    // Frees refreshes waiting on the build this one replaces; that build returns early at its
    // generation check and would otherwise leave them waiting.
    if (m_built)
        m_built->open();
    if (!user) {
        show(TasksState());
        co_return;
    }
    QPointer<Latch> built = new Latch(this);
    m_built = built;
    m_state = State();
    emit changed();
    std::optional<QJsonObject> cached;
    try {
        QCoro::Task<std::optional<QJsonObject>> reading = m_repository->cachedLists(*user);
        cached = co_await std::move(reading);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("kept lists unreadable: ") + safeErrorText(error));
    }
    // Another user's build took over; a local change meanwhile is overlaid below, so it does not stop this.
    if (!self || build != m_buildGeneration)
        co_return;
    if (cached) {
        show(overlay(TasksState(TasksRepository::tasksOf(cached->value("open").toArray()),
                                TasksRepository::tasksOf(cached->value("completed").toArray()))));
        built->open();
        // Queued for a later turn of the event loop, after this build has ended; the latch is
        // already open, so refresh() need not wait for it.
        QTimer::singleShot(0, this, [this] { QCoro::connect(refresh(), this, [] {}); });
        co_return;
    }
    // Calls fetch() and not refresh(), because refresh() would wait for the latch that this build
    // has yet to open.
    QCoro::Task<> fetching = fetch();
    co_await std::move(fetching);
    if (built)
        built->open();
}

QCoro::Task<> TasksNotifier::fetch()
{
    QPointer<TasksNotifier> self(this);
    // Compared once both reads are in: a tick made between the open and the completed read, say 7
    // turning 8, means the pair may no longer match what is shown, and it is dropped.
    const quint64 generation = m_generation;
    const std::optional<QString> user = userId();
    if (!user)
        co_return;
    try {
        QCoro::Task<QJsonArray> readingOpen = m_repository->fetchOpenRows();
        const QJsonArray open = co_await std::move(readingOpen);
        if (!self)
            co_return;
        QCoro::Task<QJsonArray> readingDone = m_repository->fetchCompletedRows();
        const QJsonArray completed = co_await std::move(readingDone);
        if (!self || generation != m_generation)
            co_return;
        // The rows are kept as the backend sent them, without the overlay, so a change not yet
        // confirmed is not written into the kept lists.
        QCoro::Task<> storing = m_repository->storeLists(*user, open, completed);
        show(overlay(TasksState(TasksRepository::tasksOf(open), TasksRepository::tasksOf(completed))));
        co_await std::move(storing);
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        logLine(kTag, QStringLiteral("refresh failed: ") + safeErrorText(std::current_exception()));
        // A list already shown stays; only a first read that fails shows the error alone.
        m_state = m_state.failed(std::current_exception());
        emit changed();
    }
}

QCoro::Task<> TasksNotifier::refresh()
{
    QPointer<TasksNotifier> self(this);
    // The build under way goes first, so that its read cannot overwrite a newer one.
    QPointer<Latch> built = m_built;
    if (built && !built->isOpen())
        co_await qCoro(built.data(), &Latch::opened);
    if (!self)
        co_return;
    if (!userId()) {
        show(TasksState());
        co_return;
    }
    m_state = m_state.reloading();
    emit changed();
    QCoro::Task<> fetching = fetch();
    co_await std::move(fetching);
}

void TasksNotifier::putBack(const Task &task, int index)
{
    // A negative index, as indexOf() may give for a to-do not in the lists, becomes 0.
    show(lists().placing(task, std::max(0, index)));
}

void TasksNotifier::noteChanged(const std::optional<QString> &noteId)
{
    if (noteId && m_noteTasksChanged)
        m_noteTasksChanged(*noteId);
}

QCoro::Task<> TasksNotifier::toggle(Task task)
{
    QPointer<TasksNotifier> self(this);
    const int index = lists().indexOf(task.id);
    const Task toggled = task.isDone() ? task.copyWith(std::nullopt, true) : task.copyWith(Timestamp::now());
    const quint64 serial = ++m_tickSerial;
    // Two quick taps on one to-do leave serial 2 here, so when the first write fails with serial 1
    // it neither removes the entry nor rolls back the later tap. Serials start at 1, and a missing
    // entry reads as 0, which matches none.
    m_pendingTicks.insert(task.id, {serial, toggled});
    // A read begun before the tap would bring the old state back.
    ++m_generation;
    show(lists().placing(toggled, 0));
    try {
        QCoro::Task<> writing =
            m_repository->update(task.id, QJsonObject{{"completed_at", completionValue(toggled.completedAt)}});
        co_await std::move(writing);
    } catch (...) {
        if (self && m_pendingTicks.value(task.id).first == serial) {
            m_pendingTicks.remove(task.id);
            putBack(task, index);
        }
        throw;
    }
    if (!self)
        co_return;
    if (m_pendingTicks.value(task.id).first == serial)
        m_pendingTicks.remove(task.id);
    noteChanged(task.noteId);
}

QCoro::Task<> TasksNotifier::updateTask(Task task, QString text, TaskChanges changes)
{
    QPointer<TasksNotifier> self(this);
    const TaskPatch patch = taskPatchOf(task, text, changes);
    // No differing column means no write, no refresh and no word to the note.
    if (patch.columns.isEmpty())
        co_return;
    ++m_generation;
    show(lists().replacing(patch.changed));
    try {
        QCoro::Task<> writing = m_repository->update(task.id, patch.columns);
        co_await std::move(writing);
    } catch (...) {
        if (self) {
            // A tick made meanwhile survives the rollback of the other fields.
            if (const std::optional<Task> shown = lists().find(task.id)) {
                Task restored = task;
                restored.completedAt = shown->completedAt;
                show(lists().replacing(restored));
            }
        }
        throw;
    }
    if (!self)
        co_return;
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
    if (self)
        noteChanged(task.noteId);
}

QCoro::Task<> TasksNotifier::addManual(QString text, ManualTask details)
{
    QPointer<TasksNotifier> self(this);
    const QString trimmed = text.trimmed();
    const std::optional<QString> user = userId();
    if (trimmed.isEmpty() || !user)
        co_return;
    const QJsonObject row = manualTaskRow(*user, trimmed, details);
    // Unlike an edit, this shows after the backend answers, because the entry in the lists needs
    // the id that the insert returns.
    QCoro::Task<QString> inserting = m_repository->insert(row);
    const QString id = co_await std::move(inserting);
    if (!self)
        co_return;
    QJsonObject shown = row;
    shown.insert(QStringLiteral("id"), id);
    shown.insert(QStringLiteral("created_at"), Timestamp::now().toIsoString());
    ++m_generation;
    show(lists().placing(Task::fromJson(shown), 0));
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}

QCoro::Task<bool> TasksNotifier::deleteWithUndo(Task task)
{
    QPointer<TasksNotifier> self(this);
    QPointer<PendingTaskDelete> pending;
    const auto existing = m_pendingDeletes.find(task.id);
    if (existing != m_pendingDeletes.end() && existing->second) {
        pending = existing->second;
    } else {
        const std::optional<QString> user = userId();
        pending = new PendingTaskDelete(task, lists().indexOf(task.id), user.value_or(QString()), this);
        m_pendingDeletes[task.id] = pending;
        ++m_generation;
        show(lists().without(task.id));
        connect(&pending->timer(), &QTimer::timeout, this, [this, id = task.id] { QCoro::connect(commitDelete(id), this, [] {}); });
        pending->timer().start(m_undoDeleteMs);
    }
    // finished() is emitted once, so awaiting it after the delete has settled would not return.
    if (!pending->settled())
        co_await qCoro(pending.data(), &PendingTaskDelete::finished);
    if (!pending)
        co_return false;
    const bool outcome = pending->outcome();
    co_return outcome;
}

QCoro::Task<> TasksNotifier::commitDelete(QString id)
{
    QPointer<TasksNotifier> self(this);
    const auto found = m_pendingDeletes.find(id);
    if (found == m_pendingDeletes.end() || !found->second || found->second->committing())
        co_return;
    QPointer<PendingTaskDelete> pending = found->second;
    // From here undoDelete() returns false and a second commit returns early, since the removal
    // cannot be called back once sent.
    pending->markCommitting();
    std::exception_ptr failure;
    try {
        QCoro::Task<> removing = m_repository->remove(id);
        co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !pending)
        co_return;
    // Removed by id, because the iterator found before the await may no longer be valid. The entry
    // must go before a later read is overlaid, or a refused delete would be hidden again.
    m_pendingDeletes.erase(id);
    if (failure) {
        ++m_generation;
        // Put back before fail() wakes the waiting caller, which then finds the to-do in the lists
        // when the exception reaches it.
        putBack(pending->task(), pending->index());
        pending->fail(failure);
    } else {
        noteChanged(pending->task().noteId);
        pending->settle(true);
    }
    pending->deleteLater();
}

bool TasksNotifier::undoDelete(const QString &id)
{
    const auto found = m_pendingDeletes.find(id);
    if (found == m_pendingDeletes.end() || !found->second || found->second->committing())
        return false;
    QPointer<PendingTaskDelete> pending = found->second;
    m_pendingDeletes.erase(found);
    ++m_generation;
    putBack(pending->task(), pending->index());
    // Stops the timer, so the removal is not sent, and makes deleteWithUndo() return false.
    pending->settle(false);
    pending->deleteLater();
    return true;
}

QCoro::Task<> TasksNotifier::promoteFromNote(std::optional<QString> folderId, QList<PromotionRecord> items, QString noteId)
{
    QPointer<TasksNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || items.isEmpty())
        co_return;
    QJsonArray rows;
    for (const PromotionRecord &item : items) {
        // Optional values are left out of the row, not written as null. An item with an id but no
        // owner, promoted without a folder id, gives user_id, note_id, source, text and
        // source_item_id.
        QJsonObject row{{"user_id", *user}, {"note_id", noteId}, {"source", "note"}, {"text", item.text}};
        if (folderId)
            row.insert(QStringLiteral("folder_id"), *folderId);
        if (item.itemId)
            row.insert(QStringLiteral("source_item_id"), *item.itemId);
        if (item.owner)
            row.insert(QStringLiteral("owner"), *item.owner);
        rows.append(row);
    }
    QCoro::Task<> writing = m_repository->upsertMany(rows);
    co_await std::move(writing);
    if (!self)
        co_return;
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
    if (self)
        noteChanged(noteId);
}

QCoro::Task<> TasksNotifier::beforeQuit()
{
    QPointer<TasksNotifier> self(this);
    // Collected first, because m_pendingDeletes can change while the loop below awaits.
    QList<QPointer<PendingTaskDelete>> waiting;
    for (const auto &[id, pending] : m_pendingDeletes) {
        if (pending && !pending->committing() && pending->userId() == userId().value_or(QString()))
            waiting.append(pending);
    }
    for (const QPointer<PendingTaskDelete> &pending : waiting) {
        if (!self || !pending)
            co_return;
        // Marked and stopped before the await, so that neither the timer nor an undo acts on a
        // delete that is being queued.
        pending->markCommitting();
        pending->timer().stop();
        try {
            QCoro::Task<> queuing = m_repository->queueRemove(pending->task().id);
            co_await std::move(queuing);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("delete not queued at quit: ") + safeErrorText(error));
        }
    }
}

const Provider<TasksNotifier> tasksProvider{"tasksProvider", [](ProviderScope &scope) {
    // The notifier keeps the callback below, and this guard turns it into nothing once the scope
    // is gone.
    QPointer<ProviderScope> guarded(&scope);
    return std::make_unique<TasksNotifier>(&scope.read(tasksRepositoryProvider), scope.read(currentUserProvider),
                                           [guarded](const QString &noteId) {
                                               if (guarded)
                                                   reloadNotePromotions(*guarded, noteId);
                                           });
}};

void queueTaskDeletesAtQuit(ProviderScope &scope, int limitMs)
{
    if (!scope.exists(tasksProvider))
        return;
    QEventLoop loop;
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    auto done = std::make_shared<bool>(false);
    QPointer<QEventLoop> guardedLoop(&loop);
    QCoro::connect(scope.read(tasksProvider).beforeQuit(), &loop, [guardedLoop, done] {
        *done = true;
        if (guardedLoop)
            guardedLoop->quit();
    });
    // With nothing waiting, beforeQuit() can finish before the loop runs, and a quit() sent then
    // has no effect; without the flag exec() would sit until limitMs, 2000 ms by default.
    if (!*done)
        loop.exec();
}

} // namespace corvella
