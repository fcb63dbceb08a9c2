#pragma once

#include "domain/dictation/models/dictation_entry.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace corvella {

class AppLocalizations;

// The dictation history's texts and choices, one function per rule.

// "1 dictation · 2 min": the written entries of the whole history and their minutes, rounded up; empty when
// there is no written entry.
QString dictationHistoryCountLine(const AppLocalizations &l10n, const QList<DictationEntry> &entries);
// A clip's length to the nearest second as minutes and two-digit seconds: "1:05", "0:07".
QString dictationLengthText(double seconds);
// A day group's label: "Today", "Yesterday" (the calendar day before `now`'s, whatever the clock did that
// night), else the abbreviated weekday, month and day in upper case.
QString dictationDayLabel(const AppLocalizations &l10n, const QDate &day, const QDateTime &now);
// The time of a take in the locale's short hour and minute.
QString dictationTimeText(const AppLocalizations &l10n, const QDateTime &at);

// A take without speech by the host's verdict: its message and its icon ("micOff", "farVoice", "ear").
QString dictationNotHeardMessage(const AppLocalizations &l10n, const QString &verdict);
QString dictationNotHeardIcon(const QString &verdict);

} // namespace corvella
