pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the to-do sheets as tracked bottom sheets and answers promises: `showAddTodo(context, properties)`
// with the draft the add and edit sheet closed with (or null), `showWriteBack(context, request)` once
// "Update the note too?" has gone.
QtObject {
    property Component addBody: null
    property Component writeBackBody: null

    function showAddTodo(context, properties) {
        if (!addBody)
            addBody = Qt.createComponent("AddTodoSheet.qml")
        return ModalSheets.showTrackedBottomSheet(context, addBody, { properties: properties || {} })
    }
    function showWriteBack(context, request) {
        if (!writeBackBody)
            writeBackBody = Qt.createComponent("WriteBackSheet.qml")
        return ModalSheets.showTrackedBottomSheet(context, writeBackBody, { properties: { request: request } })
    }
}
