/*
 * Finds the snack-bar host from the given item, builds a success or error toast and overrides its
 * duration before handing it over; a null item ends it early.
 */
#include "features/referral/qml/rewards_snack.h"

#include "core/widgets/snack_bar_messenger.h"

namespace corvella {

void showRewardsSnack(QQuickItem *context, const QString &message, bool ok, int durationMs)
{
    SnackBarMessenger *messenger = context ? SnackBarMessenger::find(context) : nullptr;
    if (!messenger)
        return;
    SnackBarEntry entry = toastEntry(ok ? SnackBarEntry::Kind::success : SnackBarEntry::Kind::error, message);
    entry.durationMs = durationMs;
    messenger->showInstead(std::move(entry));
}

} // namespace corvella
