/*
 * Turns the folder list's state, the counts and the current filter into the rows, flags and footer
 * of the filter sheet. "All Notes" is put in first in every case; a first load or a failure with
 * nothing to show returns with that row alone and no footer. Otherwise the folders follow in list
 * order, closed by either the empty hint or the "Unfiled" row. Nothing is kept between calls, so a
 * change of input or language needs a new call.
 */
#include "features/notes/folder_sheets/folder_filter_rows.h"

#include "core/l10n/app_localizations.h"
#include "core/models/folder_key.h"
#include "core/utils/folder_options.h"

namespace corvella {

FolderFilterContent folderFilterContent(const AsyncValue<QList<Folder>> &folders, const std::optional<FolderCounts> &counts,
                                        const std::optional<QString> &currentKey)
{
    // Counts are either all shown or none: a sheet mixing server and cache numbers would mislead.
    const FolderCounts *serverCounts = counts && counts->exact() ? &*counts : nullptr;
    // The reader runs only when exact counts exist, so the lambdas passed in can use their
    // reference without a check.
    const auto countOf = [serverCounts](auto &&read) -> std::optional<int> {
        if (!serverCounts)
            return std::nullopt;
        return read(*serverCounts);
    };

    FolderFilterContent content;
    FolderFilterRow all;
    all.kind = FolderFilterRow::Kind::allNotes;
    all.label = l10nText(QStringLiteral("All Notes"), QStringLiteral("မှတ်စုအားလုံး"));
    all.glyph = QStringLiteral("books");
    all.selected = !currentKey.has_value();
    all.count = countOf([](const FolderCounts &c) { return c.total(); });
    content.rows.append(all);

    // A refresh over a list keeps showing the list; only a first load or a failure with nothing shown counts.
    content.skeleton = folders.isLoading() && !folders.hasValue();
    content.loadError = folders.hasError() && !folders.hasValue();
    if (content.skeleton || content.loadError)
        return content;

    const QList<Folder> list = folders.value.value_or(QList<Folder>());
    for (const Folder &folder : list) {
        FolderFilterRow row;
        row.kind = FolderFilterRow::Kind::folder;
        row.filterKey = folder.id();
        row.label = folder.name();
        row.glyph = QStringLiteral("folder-") + folderIcon(folder.icon()).key;
        row.folderColor = folderColor(folder.color());
        // With no filter the optional is empty and equals no id, so no folder row is selected
        // beside "All Notes".
        row.selected = currentKey == folder.id();
        row.count = countOf([&folder](const FolderCounts &c) { return c.forFolder(folder.id()); });
        content.rows.append(row);
    }
    // Returning here leaves out the "Unfiled" row, so with the unfiled key as filter no row is
    // selected.
    if (list.isEmpty()) {
        content.emptyHint = true;
        content.footer = FolderFilterFooter::newFolder;
        return content;
    }
    FolderFilterRow unfiled;
    unfiled.kind = FolderFilterRow::Kind::unfiled;
    unfiled.filterKey = kUnfiledFolderKey;
    unfiled.label = l10nText(QStringLiteral("Unfiled"), QStringLiteral("ဖိုင်တွဲမဲ့"));
    unfiled.glyph = QStringLiteral("inbox");
    unfiled.selected = currentKey == kUnfiledFolderKey;
    unfiled.count = countOf([](const FolderCounts &c) { return c.unfiled(); });
    content.rows.append(unfiled);
    content.footer = FolderFilterFooter::manage;
    return content;
}

} // namespace corvella
