#pragma once

#include <QString>

class QQuickItem;

namespace corvella {

// Puts a success or error bar in place of the one on show, for the given time: the rewards page's outcomes
// replace each other instead of queueing. Nothing without a snack-bar host.
void showRewardsSnack(QQuickItem *context, const QString &message, bool ok, int durationMs);

} // namespace corvella
