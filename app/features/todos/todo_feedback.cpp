/*
 * Turns a message about a to-do into one snack bar entry and hands it to a messenger. The
 * functions that take a messenger choose the kind, icon and time on show and meet in showEntry;
 * those that take an item look up its messenger, wrap any script callback and call the former. The
 * undo of a tick runs as a coroutine long after the call that offered it, so it holds guarded
 * pointers and looks the to-do up again by id.
 */
#include "features/todos/todo_feedback.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickItem>

namespace corvella {

namespace {

void showEntry(const TodoFeedback::Messenger &messenger, SnackBarEntry::Kind kind, const QString &icon,
               const QString &message, int durationMs, const QString &actionLabel = {},
               TodoFeedback::Action action = {})
{
    // The messenger is a guarded pointer, so it reads as null once the messenger is destroyed; the
    // message and its action are then dropped.
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = kind;
    entry.icon = icon;
    entry.message = message;
    entry.durationMs = durationMs;
    entry.actionLabel = actionLabel;
    entry.action = std::move(action);
    messenger->showInstead(std::move(entry));
}

TodoFeedback::Action jsAction(const QJSValue &callable)
{
    // Anything that is not a function, such as undefined, gives an empty action, which offerUntick
    // tests for before it calls its hook.
    if (!callable.isCallable())
        return {};
    return [callable]() mutable {
        const QJSValue result = callable.call();
        Q_UNUSED(result)
    };
}

// The parameters are taken by value because the coroutine outlives the call that starts it:
// references to the caller's variables would dangle after the first wait.
QCoro::Task<> untick(QPointer<ProviderScope> scope, TodoFeedback::Messenger messenger, QString taskId)
{
    if (!scope)
        co_return;
    TasksNotifier &tasks = scope->read(tasksProvider);
    // Holds a copy of the to-do in the coroutine's frame, so it stays valid through the wait even
    // if the list changes.
    std::optional<Task> done;
    for (const Task &task : tasks.lists().completed()) {
        if (task.id == taskId)
            done = task;
    }
    // Unticked elsewhere, deleted or not loaded: nothing is left to undo.
    if (!done)
        co_return;
    try {
        QCoro::Task<> toggling = tasks.toggle(*done);
        co_await std::move(toggling);
    } catch (...) {
        TodoFeedback::error(messenger, friendlyErrorMessage(std::current_exception()));
    }
}

} // namespace

void TodoFeedback::success(const Messenger &messenger, const QString &message)
{
    showEntry(messenger, SnackBarEntry::Kind::success, QStringLiteral("success"), message, kSuccessMs);
}

void TodoFeedback::error(const Messenger &messenger, const QString &message)
{
    showEntry(messenger, SnackBarEntry::Kind::error, QStringLiteral("error"), message, kErrorMs);
}

void TodoFeedback::notice(const Messenger &messenger, const QString &message, const QString &actionLabel, Action action)
{
    // Uses the same kind as undo(); the two differ in their icon and in their time on show, 6000
    // ms against 4500.
    showEntry(messenger, SnackBarEntry::Kind::undo, QStringLiteral("notice"), message, kNoticeMs, actionLabel,
              std::move(action));
}

void TodoFeedback::undo(const Messenger &messenger, const QString &message, Action undo, const QString &actionLabel)
{
    showEntry(messenger, SnackBarEntry::Kind::undo, QStringLiteral("success"), message, kUndoMs, actionLabel,
              std::move(undo));
}

void TodoFeedback::offerUntick(ProviderScope *scope, const Messenger &messenger, const QString &taskId, Action hook)
{
    // The button may be pressed seconds later, so the action keeps a guarded scope instead of the
    // raw pointer, and its own copies of the rest.
    QPointer<ProviderScope> guarded(scope);
    undo(
        messenger, l10nText(QStringLiteral("Marked done"), QStringLiteral("ပြီးပြီလို့ မှတ်ထားပါပြီ")),
        [guarded, messenger, taskId, hook] {
            // The hook runs first, so the row's linger is ended before the untick starts.
            if (hook)
                hook();
            QCoro::Task<> unticking = untick(guarded, messenger, taskId);
            // The continuation is empty because untick shows its own failure and a success needs
            // no message.
            QCoro::connect(std::move(unticking), messenger.data(), [] {});
        },
        l10nText(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်")));
}

void TodoFeedback::showSuccess(QQuickItem *context, const QString &message)
{
    success(SnackBarMessenger::find(context), message);
}

void TodoFeedback::showError(QQuickItem *context, const QString &message)
{
    error(SnackBarMessenger::find(context), message);
}

void TodoFeedback::showNotice(QQuickItem *context, const QString &message, const QString &actionLabel,
                              const QJSValue &action)
{
    notice(SnackBarMessenger::find(context), message, actionLabel, jsAction(action));
}

void TodoFeedback::showUndo(QQuickItem *context, const QString &message, const QJSValue &undoAction,
                            const QString &actionLabel)
{
    undo(SnackBarMessenger::find(context), message, jsAction(undoAction), actionLabel);
}

void TodoFeedback::offerUntickFrom(QQuickItem *context, const QString &taskId, const QJSValue &hook)
{
    // Without an item there is no scope: the hook would still run, but untick returns at its first
    // check.
    offerUntick(context ? ProviderScope::of(context) : nullptr, SnackBarMessenger::find(context), taskId,
                jsAction(hook));
}

} // namespace corvella
