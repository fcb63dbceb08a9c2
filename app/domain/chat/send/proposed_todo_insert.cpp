/*
 * Turns proposals into task rows and writes them one at a time, remembering in a shared set which
 * are in, so that a repeated confirm resumes where the last one broke off. insertProposedTodos
 * finds the user and the repository and hands them to insertProposedTodoRows, which builds each
 * row with proposedTodoTaskRow just before writing it. The set grows after each row, not at the
 * end, so it is still right when a later row throws.
 */
#include "domain/chat/send/proposed_todo_insert.h"

#include "backend_client/backend_errors.h"
#include "core/session/session_providers.h"
#include "domain/tasks/data/tasks_repository.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

namespace corvella {

namespace {

// 23505 is PostgreSQL's code for a unique violation; either the code or the HTTP status is enough.
bool isDuplicateKey(const PostgrestError &error)
{
    return error.code() == QLatin1String("23505") || error.status() == 409;
}

} // namespace

std::optional<QDateTime> proposedTodoDueAt(const QString &dueDate)
{
    const QString text = dueDate.trimmed();
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        const QDateTime stamped = QDateTime::fromString(text, Qt::ISODateWithMs);
        // The day as written, not as it falls here: "2025-05-02T23:00:00Z" is the 2nd.
        date = stamped.isValid() ? QDate::fromString(text.left(10), Qt::ISODate) : QDate();
    }
    if (!date.isValid())
        return std::nullopt;
    // Noon keeps the day the same under moderate zone shifts: at UTC+2, "2025-05-02" becomes 10:00
    // UTC, still the 2nd.
    return QDateTime(date, QTime(12, 0), Qt::LocalTime).toUTC();
}

QJsonObject proposedTodoTaskRow(const ProposedTodo &todo, const QString &userId)
{
    QJsonObject row{{QStringLiteral("user_id"), userId},
                    {QStringLiteral("source"), QStringLiteral("ai")},
                    {QStringLiteral("text"), todo.text}};
    if (!todo.clientId.isEmpty())
        row.insert(QStringLiteral("id"), todo.clientId);
    if (todo.owner && !todo.owner->isEmpty())
        row.insert(QStringLiteral("owner"), *todo.owner);
    if (const std::optional<QDateTime> due = todo.dueDate ? proposedTodoDueAt(*todo.dueDate) : std::nullopt) {
        row.insert(QStringLiteral("due_at"), due->toString(Qt::ISODateWithMs));
        row.insert(QStringLiteral("due_all_day"), true);
    }
    return row;
}

QCoro::Task<> insertProposedTodoRows(TasksRepository *repository, QString userId, QList<ProposedTodo> todos,
                                     std::shared_ptr<QSet<QString>> inserted)
{
    QPointer<TasksRepository> guard(repository);
    for (const ProposedTodo &todo : todos) {
        if (!todo.clientId.isEmpty() && inserted->contains(todo.clientId))
            continue;
        // The repository can go away while an earlier insert is awaited, so this is checked before
        // each use; the rest are then left out of the set without an error.
        if (!guard)
            co_return;
        const QJsonObject row = proposedTodoTaskRow(todo, userId);
        try {
            QCoro::Task<QString> writing = guard->insert(row);
            const QString id = co_await std::move(writing);
            inserted->insert(todo.clientId.isEmpty() ? id : todo.clientId);
        } catch (const PostgrestError &error) {
            // Only a client id ties a duplicate to an earlier attempt at this same proposal;
            // without one the refusal is passed on.
            if (!isDuplicateKey(error) || todo.clientId.isEmpty())
                throw;
            inserted->insert(todo.clientId);
        }
    }
}

QCoro::Task<> insertProposedTodos(ProviderScope *scope, QList<ProposedTodo> todos,
                                  std::shared_ptr<QSet<QString>> inserted)
{
    QPointer<ProviderScope> guard(scope);
    const QString userId = scope->read(currentUserProvider).userId();
    // Checked before the repository is read, so no row is written without an owner.
    if (userId.isEmpty())
        throw AuthSessionMissingError();
    QCoro::Task<> inserting = insertProposedTodoRows(&scope->read(tasksRepositoryProvider), userId, todos, inserted);
    co_await std::move(inserting);
    // The scope may have been destroyed during the inserts.
    if (guard)
        guard->invalidate(tasksProvider);
}

} // namespace corvella
