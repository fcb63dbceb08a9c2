#pragma once

#include "core/models/folder_key.h"
#include "core/models/timestamp.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

// What Folder::copyWith changes. Name and sort order take a given value and cannot be cleared; colour and
// icon are produced by a function so that they can be cleared.
struct FolderChanges
{
    std::optional<QString> name;
    std::optional<int> sortOrder;
    std::optional<std::function<std::optional<QString>()>> color;
    std::optional<std::function<std::optional<QString>()>> icon;
};

// One row of the backend table "folders". Immutable; folders are matched by id, they have no equality.
class Folder
{
public:
    // Throws JsonFormatException when "id" or "created_at" is not text (or the time does not parse), or a
    // value has another type than its column.
    static Folder fromJson(const QJsonObject &row);
    // Exactly "name", "color", "icon" and "sort_order"; id, owner and creation time are never written.
    QJsonObject toJson() const;
    Folder copyWith(const FolderChanges &changes) const;

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const std::optional<QString> &color() const { return m_color; }
    const std::optional<QString> &icon() const { return m_icon; }
    int sortOrder() const { return m_sortOrder; }
    const Timestamp &createdAt() const { return m_createdAt; }

private:
    QString m_id;
    QString m_name;
    std::optional<QString> m_color;
    std::optional<QString> m_icon;
    int m_sortOrder = 0;
    Timestamp m_createdAt;
};

// How many of the user's notes lie in each folder and how many are unfiled. Immutable.
class FolderCounts
{
public:
    FolderCounts() = default;
    FolderCounts(int total, int unfiled, QHash<QString, int> byFolder, bool exact);

    // One entry per note: its folder id, none for an unfiled note.
    static FolderCounts fromFolderIds(const QList<std::optional<QString>> &folderIds, bool exact);

    int total() const { return m_total; }
    int unfiled() const { return m_unfiled; }
    const QHash<QString, int> &byFolder() const { return m_byFolder; }
    // True when counted from the backend, false when counted from the local cache.
    bool exact() const { return m_exact; }

    int forFolder(const QString &folderId) const { return m_byFolder.value(folderId, 0); }
    // A folder id, or the unfiled key.
    int forFilter(const QString &key) const { return key == kUnfiledFolderKey ? m_unfiled : forFolder(key); }

    // The counts after notes left the given previous folders (none: unfiled) for the target.
    FolderCounts afterMove(const QList<std::optional<QString>> &previousFolderIds, const std::optional<QString> &target) const;
    // The counts after the folder was deleted: its notes become unfiled.
    FolderCounts afterFolderDeleted(const QString &folderId) const;
    // The counts after one note came into (delta 1) or left (delta -1) the folder (none: unfiled).
    FolderCounts afterNoteCounted(const std::optional<QString> &folderId, int delta) const;

    friend bool operator==(const FolderCounts &, const FolderCounts &) = default;

private:
    int m_total = 0;
    int m_unfiled = 0;
    QHash<QString, int> m_byFolder;
    bool m_exact = false;
};

// The choice of the folder filter: a folder id, the unfiled key, or none for all notes.
struct NoteFolderFilter
{
    std::optional<QString> folderId;
};

// Published after every completed move of notes.
struct FolderMove
{
    QStringList noteIds;
    std::optional<QString> target;
};

} // namespace corvella
