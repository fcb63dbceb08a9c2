#pragma once

#include "domain/dictation/models/dictation_entry.h"
#include "domain/dictation/models/dictation_output.h"

#include <QDate>
#include <QJsonObject>
#include <QList>

namespace corvella {

// One calendar day of the history list.
struct DictationDayGroup
{
    QDate day;
    QList<DictationEntry> entries;

    bool operator==(const DictationDayGroup &) const = default;
};

// Neighbouring entries of one local calendar day form a group; the input is expected newest first.
QList<DictationDayGroup> groupDictationsByDay(const QList<DictationEntry> &entries);

// A blank query gives every entry; otherwise the written entries whose text or application name contains
// the trimmed query, ignoring case, in input order.
QList<DictationEntry> filterDictations(const QList<DictationEntry> &entries, const QString &query);

// Local entries live a day, failed clips a week, counted from the take; older ones are dropped.
inline constexpr qint64 kDictationFailedLifetimeSeconds = 7 * 86400;
inline constexpr qint64 kDictationLocalLifetimeSeconds = 86400;
bool dictationExpired(const DictationEntry &entry, const QDateTime &now);

// The clip length as the history stores it: 0 to 3600 seconds, to two decimal places.
double dictationStoredSeconds(double seconds);

// The "dictations" row of a written dictation. Output and style are left out when as spoken; the spoken
// language is kept only when the text was translated and the language is known.
QJsonObject dictationWrittenRow(const QString &userId, const std::optional<QString> &app, const DictationOutput &output,
                                const std::optional<QString> &spoken, const QString &text, double seconds);

} // namespace corvella
