#pragma once

#include "features/notes/folder_sheets/folder_edit_sheet_state.h"
#include "features/notes/folder_sheets/folder_sheet_messages.h"

#include <QQmlEngine>

namespace corvella {

// The edit sheet's state as views see it through FolderEditSheetModel.state.
struct FolderEditSheetStateForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::FolderEditSheetState)
    QML_ANONYMOUS
};

// A folder sheet's inline message, made by the sheet that shows it (`FolderSheetMessages { id: messages }`
// and a FolderSheetBanner over its bannerKind and bannerText); it goes with the sheet, and its timer with it.
struct FolderSheetMessagesForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::FolderSheetMessages)
    QML_NAMED_ELEMENT(FolderSheetMessages)
};

} // namespace corvella
