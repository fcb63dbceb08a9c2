#pragma once

#include "core/state/async_value.h"
#include "domain/folders/models/folder.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One row of the folder filter sheet.
struct FolderFilterRow
{
    enum class Kind { allNotes, folder, unfiled };

    Kind kind = Kind::allNotes;
    // What choosing the row makes the filter: none for all notes, the unfiled key, or the folder's id.
    std::optional<QString> filterKey;
    QString label;
    // The glyph's name: "books", "inbox", or "folder-" and the folder's icon key.
    QString glyph;
    // The folder's colour (ARGB) for a folder row; none for the fixed rows, which take the theme's tints.
    std::optional<quint32> folderColor;
    bool selected = false;
    // Shown only when the counts were counted on the server.
    std::optional<int> count;
};

enum class FolderFilterFooter { none, newFolder, manage };

// Everything the folder filter sheet shows, top to bottom: the first row ("All Notes"), then the placeholder
// while the list loads for the first time or the load-failure row when it failed with nothing to show, then
// the other rows, then the hint for a user without folders, then the footer.
struct FolderFilterContent
{
    QList<FolderFilterRow> rows;
    bool skeleton = false;
    bool loadError = false;
    bool emptyHint = false;
    FolderFilterFooter footer = FolderFilterFooter::none;
};

// currentKey: the notes list's filter (none, the unfiled key or a folder id). Counts from the local cache
// are left out: they may be stale, and a wrong number is worse than none. Texts are in the current app
// language.
FolderFilterContent folderFilterContent(const AsyncValue<QList<Folder>> &folders, const std::optional<FolderCounts> &counts,
                                        const std::optional<QString> &currentKey);

} // namespace corvella
