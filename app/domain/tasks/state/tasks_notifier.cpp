#include "domain/tasks/state/tasks_notifier.h"

#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/tasks/data/tasks_repository.h"
#include "domain/tasks/state/note_promotions.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Tasks");

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// The columns to write and the to-do as it reads once they are written.
std::pair<QJsonObject, Task> changesOf(Task task, const QString &text, const TaskChanges &changes)
{
    QJsonObject columns;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed != task.text) {
        columns.insert(QStringLiteral("text"), trimmed);
        task.text = trimmed;
    }
    if (changes.clearDue) {
        columns.insert(QStringLiteral("due_at"), QJsonValue::Null);
        columns.insert(QStringLiteral("due_all_day"), false);
        task.dueAt.reset();
        task.dueAllDay = false;
    } else if (changes.dueAt) {
        const bool allDay = changes.dueAllDay.value_or(task.dueAllDay);
        columns.insert(QStringLiteral("due_at"), changes.dueAt->toIsoString());
        columns.insert(QStringLiteral("due_all_day"), allDay);
        task.dueAt = changes.dueAt;
        task.dueAllDay = allDay;
    }
    if (changes.clearOwner || changes.owner) {
        const QString owner = changes.clearOwner ? QString() : changes.owner->trimmed();
        const std::optional<QString> value = owner.isEmpty() ? std::nullopt : std::optional<QString>(owner);
        if (value != task.owner) {
            columns.insert(QStringLiteral("owner"), textOrNull(value));
            task.owner = value;
        }
    }
    if (changes.clearPriority || changes.priority) {
        const std::optional<QString> value = changes.clearPriority ? std::nullopt : changes.priority;
        if (value != task.priority) {
            columns.insert(QStringLiteral("priority"), textOrNull(value));
            task.priority = value;
        }
    }
    return {columns, task};
}

} // namespace

TasksNotifier::TasksNotifier(TasksRepository *repository, CurrentUserNotifier &user, NoteTasksChanged noteTasksChanged,
                             QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { refresh(); }))
    , m_noteTasksChanged(std::move(noteTasksChanged))
{ }

TasksNotifier::~TasksNotifier() = default;

void TasksNotifier::setTasks(QList<Task> tasks)
{
    m_state = State::data(std::move(tasks));
    emit changed();
}

void TasksNotifier::replaceLocal(const Task &task)
{
    QList<Task> tasks = this->tasks();
    bool found = false;
    for (Task &listed : tasks) {
        if (listed.id == task.id) {
            listed = task;
            found = true;
        }
    }
    if (!found)
        tasks.prepend(task);
    setTasks(std::move(tasks));
}

void TasksNotifier::noteChanged(const std::optional<QString> &noteId)
{
    if (noteId && m_noteTasksChanged)
        m_noteTasksChanged(*noteId);
}

QCoro::Task<> TasksNotifier::refresh()
{
    QPointer<TasksNotifier> self(this);
    const quint64 generation = ++m_generation;
    if (!m_user->signedInUser()) {
        setTasks({});
        co_return;
    }
    m_state = m_state.reloading();
    emit changed();
    try {
        QCoro::Task<QList<Task>> readingOpen = m_repository->fetchOpen();
        QList<Task> tasks = co_await std::move(readingOpen);
        if (!self)
            co_return;
        QCoro::Task<QList<Task>> readingDone = m_repository->fetchLatestCompleted();
        tasks += co_await std::move(readingDone);
        if (!self || generation != m_generation)
            co_return;
        setTasks(std::move(tasks));
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        logLine(kTag, QStringLiteral("refresh failed: ") + safeErrorText(std::current_exception()));
        m_state = m_state.failed(std::current_exception());
        emit changed();
    }
}

QCoro::Task<> TasksNotifier::toggle(Task task)
{
    QPointer<TasksNotifier> self(this);
    const QList<Task> before = tasks();
    Task toggled = task;
    toggled.completedAt = task.isDone() ? std::nullopt : std::optional<Timestamp>(Timestamp::now());
    // A refresh that started before the tap would bring the old state back.
    ++m_generation;
    replaceLocal(toggled);
    try {
        const QJsonObject columns{{"completed_at", toggled.completedAt ? QJsonValue(toggled.completedAt->toIsoString())
                                                                      : QJsonValue(QJsonValue::Null)}};
        QCoro::Task<Task> writing = m_repository->update(task.id, columns);
        const Task stored = co_await std::move(writing);
        if (!self)
            co_return;
        replaceLocal(stored);
    } catch (...) {
        if (self)
            setTasks(before);
        throw;
    }
    noteChanged(task.noteId);
}

QCoro::Task<> TasksNotifier::updateTask(Task task, QString text, TaskChanges changes)
{
    QPointer<TasksNotifier> self(this);
    const auto [columns, changed] = changesOf(task, text, changes);
    if (columns.isEmpty())
        co_return;
    const QList<Task> before = tasks();
    ++m_generation;
    replaceLocal(changed);
    try {
        QCoro::Task<Task> writing = m_repository->update(task.id, columns);
        co_await std::move(writing);
    } catch (...) {
        if (self)
            setTasks(before);
        throw;
    }
    if (!self)
        co_return;
    noteChanged(task.noteId);
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}

QCoro::Task<> TasksNotifier::promoteFromNote(std::optional<QString> folderId, QList<PromotionRecord> items, QString noteId)
{
    QPointer<TasksNotifier> self(this);
    const std::optional<QString> userId = m_user->signedInUser();
    if (!userId || items.isEmpty())
        co_return;
    QJsonArray rows;
    for (const PromotionRecord &item : items) {
        QJsonObject row{{"user_id", *userId}, {"note_id", noteId}, {"source", "note"}, {"text", item.text.trimmed()}};
        if (folderId)
            row.insert(QStringLiteral("folder_id"), *folderId);
        if (item.itemId)
            row.insert(QStringLiteral("source_item_id"), *item.itemId);
        if (item.owner)
            row.insert(QStringLiteral("owner"), *item.owner);
        rows.append(row);
    }
    QCoro::Task<> writing = m_repository->insertFromNote(rows);
    co_await std::move(writing);
    if (!self)
        co_return;
    noteChanged(noteId);
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}

const Provider<TasksNotifier> tasksProvider{"tasksProvider", [](ProviderScope &scope) {
    QPointer<ProviderScope> guarded(&scope);
    return std::make_unique<TasksNotifier>(&scope.read(tasksRepositoryProvider), scope.read(currentUserProvider),
                                           [guarded](const QString &noteId) {
                                               if (guarded)
                                                   reloadNotePromotions(*guarded, noteId);
                                           });
}};

} // namespace corvella
