#pragma once

#include "domain/chat/models/proposed_todo.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class ProviderScope;
class TasksRepository;

// The "tasks" row a confirmed proposal becomes: the user, source "ai", the text, the owner when there is one,
// and for a due date that reads as an ISO date (or date-time) its calendar day at 12:00 local time, in UTC,
// marked all-day. The client id, when there is one, is the row's id.
QJsonObject proposedTodoTaskRow(const ProposedTodo &todo, const QString &userId);

// Noon local time of the date the text names, in UTC; none when it does not read as an ISO date.
std::optional<QDateTime> proposedTodoDueAt(const QString &dueDate);

// Inserts the proposals one after another, skipping those whose client id is in `inserted` and adding each
// that went in (a duplicate-key refusal counts as in, since an earlier attempt stored it). Fails with the first
// other failure, leaving the ones before it in `inserted`.
QCoro::Task<> insertProposedTodoRows(TasksRepository *repository, QString userId, QList<ProposedTodo> todos,
                                     std::shared_ptr<QSet<QString>> inserted);

// The same for the signed-in user of the scope, then the to-do list reloads. Fails with AuthSessionMissingError
// without a user.
QCoro::Task<> insertProposedTodos(ProviderScope *scope, QList<ProposedTodo> todos,
                                  std::shared_ptr<QSet<QString>> inserted);

} // namespace corvella
