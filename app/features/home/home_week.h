#pragma once

// The week card of the home screen's side column: what the last seven days added up to.

#include "domain/notes/models/note.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

struct HomeWeekSummary
{
    int notes = 0;
    double audioSeconds = 0;
    int doneTodos = 0;
};

// Notes created strictly after now minus seven days, their audio (a missing duration counts 0), and the
// to-dos completed strictly after the same cut-off; a to-do without a completion time does not count, and
// none count while the to-dos have not loaded (nullopt).
HomeWeekSummary summariseWeek(const QList<Note> &notes, const std::optional<QList<std::optional<QDateTime>>> &completedAt,
                              const QDateTime &now);

// Whole minutes of audio, halves away from zero: "45 min", "1 hr", "1 hr 5 min".
QString audioDurationText(const AppLocalizations &l10n, double seconds);

// "3 notes · 1 hr 5 min of audio · 1 to-do done"; the audio part only from one minute on.
QString weekLine(const AppLocalizations &l10n, const HomeWeekSummary &summary);

} // namespace corvella
