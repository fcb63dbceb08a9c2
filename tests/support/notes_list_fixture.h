/*
 * Builds notes and folders in memory for list tests, taking the fields a test varies as arguments
 * and leaving the rest of a note at its defaults.
 */
#pragma once

#include "domain/folders/models/folder.h"
#include "domain/notes/models/note.h"

#include <QJsonObject>

#include <QDateTime>

#include <optional>

namespace corvella::testing {

inline Note listNote(const QString &id, const QDateTime &createdAt, const QString &title = {},
                     const QString &transcript = {}, std::optional<QString> folderId = std::nullopt,
                     std::optional<QString> summary = std::nullopt)
{
    NoteFields fields;
    fields.id = id;
    fields.title = title;
    fields.originalText = transcript;
    fields.folderId = std::move(folderId);
    fields.summary = std::move(summary);
    fields.createdAt = Timestamp::fromDateTime(createdAt);
    return Note(std::move(fields));
}

inline Folder listFolder(const QString &id, const QString &name)
{
    // Goes through the JSON reader, and each folder gets the same creation time, so that time
    // cannot tell two apart.
    return Folder::fromJson(QJsonObject{{"id", id}, {"name", name}, {"created_at", "2024-01-01T00:00:00Z"}});
}

} // namespace corvella::testing
