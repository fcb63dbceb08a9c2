#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// How a queued note update that met a changed server row is settled.
enum class NoteConflictOutcome {
    alreadyApplied, // the server already holds every queued value: an earlier replay landed but its reply was lost
    keepBoth,       // the change touched content: the server's note stays and the change becomes a copy
    keepFiling,     // only the filing (and other metadata) changed: the folder is applied anyway
    serverWins,     // other metadata only: the change is dropped
};

// Chooses how to settle a queued update (its columns) against the server's current row.
NoteConflictOutcome settleNoteConflict(const QJsonObject &serverRow, const QJsonObject &columns);

// An id in version-4 UUID form derived from the text (MD5), so that replaying the same change again
// writes the same row.
QString deterministicId(const QString &text);

// The row of the copy that keeps a conflicting content change beside the server's note. base is the
// updated_at the change was made against (none: written as "null" into the id), titleSuffix the
// " (offline copy)" text in the app's language.
QJsonObject conflictCopyRow(const QString &noteId, const std::optional<QString> &base, const QJsonObject &serverRow,
                            const QJsonObject &columns, const QString &titleSuffix);

} // namespace corvella
