/*
 * Builds an action entry around the undo callback and passes it to the messenger found from the
 * given item.
 */
#include "features/notifications/reminders/undo_toast.h"

#include "core/l10n/app_localizations.h"
#include "core/widgets/snack_bar_messenger.h"

namespace corvella {

void showUndoToast(QQuickItem *context, const QString &message, std::function<void()> undo)
{
    SnackBarMessenger *messenger = SnackBarMessenger::find(context);
    if (!messenger)
        return;
    messenger->hideCurrent();
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::action;
    entry.message = message;
    entry.icon = QStringLiteral("success");
    entry.actionLabel = l10nText(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်"));
    // The callback ends up in the messenger's hands, so whatever it captures must stay valid after
    // this function returns.
    entry.action = std::move(undo);
    entry.persistent = true;
    messenger->showPersistent(std::move(entry));
}

} // namespace corvella
