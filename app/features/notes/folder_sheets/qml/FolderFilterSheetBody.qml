import QtQuick
import Corvella.Widgets
import Corvella.FolderSheets

// The folder filter sheet over the folder list and counts. Closes with {filter: key} for a chosen row, or
// {handOff: next} when it leads on to another sheet, which FolderFilterSheet.show opens once this one is
// gone.
FolderFilterSheetView {
    id: body

    property var currentKey: null

    content: filterModel.content
    onChosen: key => ModalSheets.close(body, { filter: key })
    onHandOff: next => ModalSheets.close(body, { handOff: next })
    onRetryRequested: filterModel.retry()

    FolderFilterSheetModel {
        id: filterModel
        currentKey: body.currentKey
    }
}
