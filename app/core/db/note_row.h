#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace corvella {

// A note as it is stored in cached_notes.
struct NoteRow
{
    QString id;
    QString userId;
    qint64 createdAt = 0;
    // The note's folder_id when it is text, else "" (unfiled); kept beside the payload as its folder key, so
    // that folders are counted from an index rather than by parsing every cached note.
    QString folderKey;
    QByteArray payload;
};

// Maps a note JSON object to its row: nothing when it is not an object or its id is missing or not text;
// user id empty when absent; created_at read as ISO-8601 (local time without an offset), else nowMs.
std::optional<NoteRow> mapNoteRow(const QJsonValue &note, qint64 nowMs);

// Milliseconds since the epoch of an ISO-8601 time, rounded down; nothing when it cannot be read.
std::optional<qint64> parseIsoMillis(const QString &text);

} // namespace corvella
