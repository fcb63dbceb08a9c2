/*
 * Builds notes for home screen tests from the few fields they vary, and gives a fixed local time
 * to date them from.
 */
#pragma once

#include "domain/notes/models/note.h"

#include <QDateTime>

#include <optional>

namespace corvella::testing {

inline Note homeNote(const QString &id, const QDateTime &createdAt, bool sample = false,
                     std::optional<double> audioSeconds = std::nullopt)
{
    // The id doubles as the title, so a test can recognise a note by either.
    NoteFields fields;
    fields.id = id;
    fields.title = id;
    fields.createdAt = Timestamp::fromDateTime(createdAt);
    fields.audioDurationSeconds = audioSeconds;
    if (sample)
        fields.sourceType = QStringLiteral("welcome");
    return Note(std::move(fields));
}

// A fixed local moment, away from any daylight-saving change.
inline QDateTime homeNow()
{
    return QDateTime(QDate(2026, 5, 14), QTime(10, 30), Qt::LocalTime);
}

} // namespace corvella::testing
