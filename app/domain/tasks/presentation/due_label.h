#pragma once

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// The words of a to-do's due date: "Today", "Tomorrow" or "Yesterday", else "Mar 7" (with ", 2027" in another
// year), then ", 3:05 PM" unless the due stands for the whole day or is at 23:59. Days are counted between
// local calendar dates, so the short and long days of a clock change count as one day each.
QString formatDueLabel(const QDateTime &due, bool allDay, const QDateTime &now, const AppLocalizations &l10n);
// The same in the app's language, against the clock.
QString formatDueLabel(const QDateTime &due, bool allDay);

// "High", "Med" or "Low" for the three priority values; any other value unchanged.
QString priorityLabel(const QString &priority);

} // namespace corvella
