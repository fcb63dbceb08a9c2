#pragma once

// When a note can be sent as meeting minutes, and the minutes text made from it in the app's language.

#include "domain/notes/models/note.h"
#include "domain/notes/models/topic_groups.h"

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// A meeting note whose extraction has at least one decision or action item.
bool canShareMinutes(const Note &note);

// The labels of the minutes in the catalogue's language.
MinutesLabels minutesLabels(const AppLocalizations &l10n);

// "May 12", in Burmese the Burmese month, the day and " ရက်"; from the time in local time.
QString minutesDateText(const AppLocalizations &l10n, const QDateTime &time);

// The minutes: the title (or "Share note") with the date, those present, the decisions and action items
// (by topic when the stored grouping checks out), what is still open and the closing line.
QString noteMinutesText(const AppLocalizations &l10n, const Note &note);

// Whether the note's stored grouping checks out, so that the minutes come grouped.
bool minutesAreGrouped(const Note &note);

} // namespace corvella
