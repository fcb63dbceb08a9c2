#pragma once

#include <QJsonObject>
#include <QString>

#include <variant>

namespace corvella {

// What replaying one queued edit of a summary or extraction item does to the note's row.

// Write these columns to the note row.
struct ReplayWrite
{
    QJsonObject columns;
};

// The edit no longer fits what the server holds: keep the user's text as a dropped edit to copy from.
struct ReplayKeepAsNotice
{
    QString section;
    QString text;
};

// Nothing to do.
struct ReplayNothing
{
};

using NoteItemReplay = std::variant<ReplayWrite, ReplayKeepAsNotice, ReplayNothing>;

// Applies an offline item edit (its intent: kind, section, text, index, itemId, expectedText, base,
// summary_edited_at, speakers) to what the server holds now (row: its "extractions" and "summary"), so that
// the edit lands on the current content instead of overwriting it with a stale copy. Pure.
NoteItemReplay planNoteItemReplay(const QJsonObject &row, const QJsonObject &intent);

} // namespace corvella
