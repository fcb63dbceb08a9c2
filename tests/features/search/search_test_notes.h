/*
 * Builds notes from the id, title and texts a test gives, with a fixed owner and creation time,
 * and reduces a list of notes to its ids so that two results can be compared by content and order.
 */
#pragma once

// Notes for the search tests, with only the fields the word search reads.

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella::test {

inline Note searchNote(const QString &id, const QString &title, const std::optional<QString> &summary = {},
                       const QString &refined = {}, const QString &original = {}, qint64 updatedSecs = 0)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("u1");
    fields.title = title;
    fields.summary = summary;
    fields.refinedText = refined;
    fields.originalText = original;
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000);
    // Seconds after the creation time, scaled to microseconds: 5 gives 1'700'000'005'000'000, and
    // the default 0 makes both times equal.
    fields.updatedAt = Timestamp::fromUsecsSinceEpoch((1'700'000'000 + updatedSecs) * 1'000'000);
    return Note(fields);
}

inline QStringList noteIds(const QList<Note> &notes)
{
    QStringList ids;
    for (const Note &note : notes)
        ids.append(note.id());
    return ids;
}

} // namespace corvella::test
