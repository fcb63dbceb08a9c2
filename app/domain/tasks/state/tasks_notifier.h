#pragma once

#include "core/state/async_value.h"
#include "domain/tasks/models/task.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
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

// The user's to-do list: the open to-dos and the latest done ones. Changes show at once and are put back
// when the backend refuses them.
class TasksNotifier : public QObject
{
    Q_OBJECT
public:
    // Told the id of a note whose to-dos changed, so that what is known of them is read again.
    using NoteTasksChanged = std::function<void(const QString &noteId)>;

    TasksNotifier(TasksRepository *repository, CurrentUserNotifier &user, NoteTasksChanged noteTasksChanged,
                  QObject *parent = nullptr);
    ~TasksNotifier() override;

    using State = AsyncValue<QList<Task>>;
    const State &state() const { return m_state; }
    QList<Task> tasks() const { return m_state.value.value_or(QList<Task>()); }

    // Reads the open and the latest done to-dos again. Never raises: a failure is kept in the state.
    QCoro::Task<> refresh();
    // Done when it was open, open again when it was done. Throws when the backend refuses.
    QCoro::Task<> toggle(Task task);
    // Writes what differs: the text when it changed and is not blank, and the given changes. Throws when the
    // backend refuses.
    QCoro::Task<> updateTask(Task task, QString text, TaskChanges changes = {});
    // Makes the note's items to-dos; an item the note already made one of is left out. Nothing happens when
    // signed out or for no item. Throws when the backend refuses.
    QCoro::Task<> promoteFromNote(std::optional<QString> folderId, QList<PromotionRecord> items, QString noteId);

signals:
    void changed();

private:
    void setTasks(QList<Task> tasks);
    void replaceLocal(const Task &task);
    void noteChanged(const std::optional<QString> &noteId);

    TasksRepository *m_repository;
    std::unique_ptr<SignedInUserTracker> m_user;
    NoteTasksChanged m_noteTasksChanged;
    quint64 m_generation = 0;
    State m_state;
};

extern const Provider<TasksNotifier> tasksProvider;

} // namespace corvella
