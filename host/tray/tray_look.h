#pragma once

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace corvella {

class MacShell;

// A tray shows no text, so each state of the item is an icon of its own.
enum class TrayIconCase { recording, paused, idle, unread };

// Recording and paused by the app's status (any other word is idle); idle marks anything unread with a dot,
// whatever the count.
TrayIconCase trayIconCase(const QString &status, qint64 unread);
// The clock goes into the tooltip: "Recording · 00:59", "Paused · 1:00:00"; otherwise the product's name.
QString trayToolTip(const MacShell &shell);
// A red dot, an orange dot, the app's mark, the mark with a teal dot.
QIcon trayIcon(TrayIconCase iconCase);

// Where the panel of the given size opens: against the tray item's rectangle when the tray tells it (below an
// item in the top half of the area, above one in the bottom half), else just below the pointer; always kept
// inside the available area.
QPoint popoverPosition(const QRect &item, const QPoint &pointer, const QSize &size, const QRect &available);

} // namespace corvella
