/*
 * Adds, removes and deletes styles as coroutines that turn failures into results, toasts or log
 * lines instead of letting the awaited exceptions through. A removal that went through leaves an
 * undo offer, whose action adds the template again through bringBackTemplate(). Guarded pointers
 * and strings are taken by value, so they live in the coroutine across each wait. The view may be
 * destroyed during a wait, which is why it is tested again before each toast.
 */
#include "features/styles/style_library_actions.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/styles/styles_screen_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroCore>

namespace corvella {


namespace {

const QString kActionsTag = QStringLiteral("StylesScreen");

// The undo of a removal: a template that is back in the library already ("23505") needs nothing more.
QCoro::Task<> bringBackTemplate(QPointer<UserStyleLibraryNotifier> library, QPointer<SnackBarMessenger> messenger,
                                QString templateId, QString failedText)
{
    QCoro::Task<TemplateAddOutcome> adding = addTemplateToLibrary(library, templateId);
    const TemplateAddOutcome outcome = co_await std::move(adding);
    const std::exception_ptr failure = outcome.failure;
    // Success, a library that has gone and a duplicate row all end here without a word; other
    // failures are logged and shown.
    if (!failure || styles_screen::isDuplicateRow(failure))
        co_return;
    logLine(kActionsTag, QStringLiteral("undo of a removal failed: ") + safeErrorText(failure));
    if (messenger)
        messenger->showToast(toastEntry(SnackBarEntry::Kind::error, failedText));
}

} // namespace

QCoro::Task<TemplateAddOutcome> addTemplateToLibrary(QPointer<UserStyleLibraryNotifier> library, QString templateId)
{
    // No library means nothing to report: the outcome has no failure, just like a success.
    if (!library)
        co_return TemplateAddOutcome{};
    std::exception_ptr failure;
    try {
        QCoro::Task<> adding = library->addStyle(templateId);
        co_await std::move(adding);
    } catch (...) {
        // Kept as a value, so the caller can examine the failure after the handler, as
        // bringBackTemplate() does to recognise a duplicate.
        failure = std::current_exception();
    }
    co_return TemplateAddOutcome{failure};
}

QCoro::Task<bool> removeTemplateWithUndo(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString templateId,
                                         QString name)
{
    if (!scope)
        co_return false;
    // Taken before anything else, in the language of now: both outlive the view.
    QPointer<SnackBarMessenger> messenger = view ? SnackBarMessenger::find(view) : nullptr;
    const QString removedText = l10nText(QStringLiteral("Removed \"%1\""), QStringLiteral("\"%1\" ကို ဖယ်ရှားပြီးပါပြီ")).arg(name);
    const QString failedText = l10nText(QStringLiteral("Couldn’t bring back “%1”."), QStringLiteral("“%1” ကို ပြန်ယူလို့ မရပါ။")).arg(name);
    const QString undoLabel = l10nText("Undo", "ပြန်ယူမယ်");
    // The scope is used only here, with no wait since its check. From now on the guarded library
    // pointer stands in for it.
    QPointer<UserStyleLibraryNotifier> library = &scope->read(userStyleLibraryProvider);
    try {
        QCoro::Task<> removing = library->removeStyle(templateId);
        co_await std::move(removing);
    } catch (...) {
        const QString text = friendlyErrorMessage(std::current_exception());
        if (view)
            AppToast::error(view, text);
        co_return false;
    }
    // The removal has already gone through, so the answer is true even when there is nowhere left
    // to show the undo.
    if (!view || !messenger)
        co_return true;
    SnackBarEntry offer;
    offer.kind = SnackBarEntry::Kind::undo;
    offer.message = removedText;
    offer.actionLabel = undoLabel;
    offer.durationMs = SnackBarMessenger::kUndoMs;
    // The action may run long after this coroutine has ended, so it captures guarded pointers and
    // copies of the strings, never references to locals.
    offer.action = [library, messenger, templateId, failedText] {
        QCoro::connect(bringBackTemplate(library, messenger, templateId, failedText), messenger.data(), [] {});
    };
    messenger->showUndo(std::move(offer));
    co_return true;
}

QCoro::Task<> deleteCustomStyle(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString styleId, QString name)
{
    // As in the removal, the scope is needed only to start the deletion; after the wait only the
    // view is used, if it is still there.
    if (!scope)
        co_return;
    try {
        QCoro::Task<> deleting = scope->read(userCustomStylesProvider).deleteStyle(styleId);
        co_await std::move(deleting);
    } catch (...) {
        const QString text = friendlyErrorMessage(std::current_exception());
        if (view)
            AppToast::error(view, text);
        co_return;
    }
    if (view)
        AppToast::success(view, l10nText(QStringLiteral("Deleted \"%1\""), QStringLiteral("\"%1\" ကို ဖျက်ပြီးပါပြီ")).arg(name));
}

} // namespace corvella
