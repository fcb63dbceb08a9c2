#pragma once

// What the home screen derives from the loaded notes, the profile and the clock. Pure functions of their
// inputs, so that the screen recomputes them on every change and tests can pin the clock.

#include "domain/notes/models/note.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class AppLocalizations;

// "Good morning" from 0 to 11 o'clock local time, "Good afternoon" from 12 to 16, "Good evening" from 17.
QString homeGreeting(const AppLocalizations &l10n, const QDateTime &now);

// The first of "meetings", "lectures", "work" and "personal" that the list holds, in that fixed order.
std::optional<QString> primaryUseCase(const QStringList &useCases);
QString useCaseSubtitle(const AppLocalizations &l10n, const QStringList &useCases);
QString emptyStateTitle(const AppLocalizations &l10n, const QStringList &useCases);

// The notes the user made: the sample notes left out.
QList<Note> realNotes(const QList<Note> &notes);

// Notes created less than seven whole days (7 × 24 hours) before now; one created exactly seven days
// before does not count.
int notesThisWeek(const QList<Note> &notes, const QDateTime &now);

// The line under the greeting when the notes have loaded: "<n> notes this week · <total> total", without
// the total while more pages remain to be fetched, since the count would be short.
QString weeklyLine(const AppLocalizations &l10n, int thisWeek, int total, bool morePages);

// The newest notes first (ties by id, descending), sample notes included, cut to `limit`.
inline constexpr int kHomeRecentLimit = 15;
QList<Note> recentNotes(const QList<Note> &notes, int limit = kHomeRecentLimit);

// Widths that decide the home screen's layout.
inline constexpr double kHomeTwoColumnsMinWindow = 905;
inline constexpr double kHomeTwoColumnsMinContent = 860;
// Two columns when the window is at least 905 wide and what the sidebar leaves of it is at least 860.
bool homeTwoColumns(double windowWidth, double sidebarWidth);
// The side column's width for the width given to the two columns.
double homeSideColumnWidth(double columnsWidth);

} // namespace corvella
