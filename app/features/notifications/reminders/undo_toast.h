#pragma once

#include <QString>

#include <functional>

class QQuickItem;

namespace corvella {

// Replaces the bar on show with one that stays until it is dismissed: a green check, the message and "Undo",
// which runs the undo. Nothing happens where the item's page has no bar host.
void showUndoToast(QQuickItem *context, const QString &message, std::function<void()> undo);

} // namespace corvella
