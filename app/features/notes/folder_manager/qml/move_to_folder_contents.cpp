/*
 * Builds the move sheet's content from plain preview data with the live sheet's own content
 * builder, so no provider is read.
 */
#include "features/notes/folder_manager/qml/move_to_folder_contents.h"

#include "features/notes/folder_manager/qml/folder_list_variants.h"
#include "features/notes/folder_manager/qml/move_to_folder_sheet_model.h"

namespace corvella {

QVariantMap MoveToFolderContents::build(const QString &listState, const QVariantList &folders)
{
    return moveToFolderContent(foldersFromPlainData(listState, folders));
}

} // namespace corvella
