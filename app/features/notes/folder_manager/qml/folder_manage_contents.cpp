/*
 * Builds the manager's content from plain preview maps, passing the folder list and any counts to
 * the same function the live sheet uses.
 */
#include "features/notes/folder_manager/qml/folder_manage_contents.h"

#include "features/notes/folder_manager/qml/folder_list_variants.h"
#include "features/notes/folder_manager/qml/folder_manage_sheet_model.h"

namespace corvella {

QVariantMap FolderManageContents::build(const QString &listState, const QVariantList &folders)
{
    QHash<QString, int> byFolder;
    for (const QVariant &entry : folders) {
        const QVariantMap map = entry.toMap();
        if (map.contains(QStringLiteral("count")))
            byFolder.insert(map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("count")).toInt());
    }
    // Stays unset when no entry carries a count, so the rows get an empty count text rather than a
    // zero.
    std::optional<FolderCounts> counts;
    if (!byFolder.isEmpty())
        counts = FolderCounts(0, 0, byFolder, true);
    return folderManageContent(foldersFromPlainData(listState, folders), counts);
}

} // namespace corvella
