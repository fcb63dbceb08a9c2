#pragma once

#include "core/state/async_value.h"
#include "domain/tasks/models/task.h"
#include "domain/tasks/state/tasks_state.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
class Latch;
class PendingTaskDelete;
class SignedInUserTracker;
class TasksRepository;

// An action item of a note to be made a to-do.
struct PromotionRecord
{
    std::optional<QString> itemId;
    std::optional<QString> owner;
    QString text;
};

// What a change of a to-do may touch besides its text; a field left empty stays as it is.
struct TaskChanges
{
    std::optional<Timestamp> dueAt;
    std::optional<bool> dueAllDay;
    bool clearDue = false;
    std::optional<QString> owner;
    bool clearOwner = false;
    std::optional<QString> priority;
    bool clearPriority = false;
};

// What a to-do typed by hand starts with besides its text.
struct ManualTask
{
    std::optional<Timestamp> dueAt;
    bool dueAllDay = false;
    std::optional<QString> owner;
    std::optional<QString> priority;
};

// The signed-in user's to-do lists for the whole app. The kept lists show at once and a fresh read follows;
// ticks, edits and deletes show before the backend confirms them and are put back when it refuses. Deletes
// wait kUndoDeleteMs so that they can be undone.
class TasksNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUndoDeleteMs = 5000;

    // Told the id of a note whose to-dos changed, so that what is known of them is read again.
    using NoteTasksChanged = std::function<void(const QString &noteId)>;

    TasksNotifier(TasksRepository *repository, CurrentUserNotifier &user, NoteTasksChanged noteTasksChanged,
                  QObject *parent = nullptr);
    ~TasksNotifier() override;

    using State = AsyncValue<TasksState>;
    const State &state() const { return m_state; }
    // The lists shown, empty while none has loaded.
    TasksState lists() const { return m_state.value.value_or(TasksState()); }
    // Both lists, open first.
    QList<Task> tasks() const;
    // How many of the note's to-dos the lists hold, and how many of them are done.
    TaskProgress noteProgress(const QString &noteId) const { return m_progress.value(noteId); }

    // Reads the open and the latest done to-dos again. Never raises: a failure is kept in the state, which
    // keeps any list it showed.
    QCoro::Task<> refresh();
    // Done when it was open, open again when it was done. Throws, once the lists are put back, when the
    // backend refuses.
    QCoro::Task<> toggle(Task task);
    // Writes what differs: the text when it changed and is not blank, and the given changes. Throws when the
    // backend refuses.
    QCoro::Task<> updateTask(Task task, QString text, TaskChanges changes = {});
    // Adds a to-do typed by hand; a blank text, or nobody signed in, adds nothing. Throws when the insert fails.
    QCoro::Task<> addManual(QString text, ManualTask details = {});
    // Hides the to-do now and deletes it after kUndoDeleteMs unless undone. True once deleted, false when
    // undone or abandoned (another user signed in); throws the backend's refusal, the to-do back in place.
    // Deleting it again while that runs joins the first delete.
    QCoro::Task<bool> deleteWithUndo(Task task);
    // Puts back a to-do whose delete is still waiting; false when there is none or it was already sent.
    bool undoDelete(const QString &id);
    // How long a delete waits to be undone; tests shorten it.
    void setUndoDeleteMs(int ms) { m_undoDeleteMs = ms; }
    // Makes the note's items to-dos; an item the note already made one of is left out. Nothing happens when
    // signed out or for no item. Throws when the backend refuses.
    QCoro::Task<> promoteFromNote(std::optional<QString> folderId, QList<PromotionRecord> items, QString noteId);
    // Deletes still waiting to be sent go to the outbox, as offline deletes do, so that the to-dos do not
    // come back at the next start. For the app quitting.
    QCoro::Task<> beforeQuit();

signals:
    void changed();
    // One note's progress changed.
    void noteProgressChanged(const QString &noteId);

private:
    QCoro::Task<> build();
    QCoro::Task<> fetch();
    void show(TasksState lists);
    TasksState overlay(TasksState lists) const;
    void startOver(const std::optional<QString> &userId);
    void noteChanged(const std::optional<QString> &noteId);
    QCoro::Task<> commitDelete(QString id);
    void putBack(const Task &task, int index);
    std::optional<QString> userId() const;

    TasksRepository *m_repository;
    std::unique_ptr<SignedInUserTracker> m_user;
    NoteTasksChanged m_noteTasksChanged;
    // Bumped by every start-over and by every local change, so that a read begun earlier does not bring back
    // what the lists showed before.
    quint64 m_generation = 0;
    // Bumped by every start-over only.
    quint64 m_buildGeneration = 0;
    // Opens once the current build has shown its first lists; refreshes wait for it.
    QPointer<Latch> m_built;
    State m_state;
    // Ticks shown but not confirmed: the to-do as shown, under a number of its own for each change.
    QHash<QString, std::pair<quint64, Task>> m_pendingTicks;
    quint64 m_tickSerial = 0;
    int m_undoDeleteMs = kUndoDeleteMs;
    std::map<QString, QPointer<PendingTaskDelete>> m_pendingDeletes;
    QHash<QString, TaskProgress> m_progress;
};

extern const Provider<TasksNotifier> tasksProvider;

// Sends the to-do list's waiting deletes to the outbox, waiting at most limitMs for it.
void queueTaskDeletesAtQuit(ProviderScope &scope, int limitMs = 2000);

} // namespace corvella
