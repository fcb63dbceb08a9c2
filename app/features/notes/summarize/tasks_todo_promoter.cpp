/*
 * Hands a summary's action items to the tasks list as promotion records, and overrides the
 * promoter provider so that the summary flow reaches this class through the same read as before.
 */
#include "features/notes/summarize/tasks_todo_promoter.h"

#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

TasksTodoPromoter::TasksTodoPromoter(ProviderScope *scope, QObject *parent)
    : TodoPromoter(parent)
    , m_scope(scope)
{
}

QCoro::Task<> TasksTodoPromoter::promoteFromNote(QString noteId, std::optional<QString> folderId,
                                                 QList<PromotedTodoItem> items)
{
    // Completes normally when the scope is gone; the items are then not added.
    if (!m_scope)
        co_return;
    QList<PromotionRecord> records;
    records.reserve(items.size());
    for (const PromotedTodoItem &item : std::as_const(items))
        records.append(PromotionRecord{item.id, item.owner, item.text});
    QCoro::Task<> promoting = m_scope->read(tasksProvider).promoteFromNote(folderId, records, noteId);
    co_await std::move(promoting);
}

void installTasksTodoPromoter(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded(&scope);
    // The factory may run after this function has returned, so it holds a guarded pointer. If that
    // has become null, the promoter is still made and its promoteFromNote does nothing.
    scope.overrideWith(todoPromoterProvider, [guarded](ProviderScope &) {
        return std::unique_ptr<TodoPromoter>(std::make_unique<TasksTodoPromoter>(guarded.data()));
    });
}

} // namespace corvella
