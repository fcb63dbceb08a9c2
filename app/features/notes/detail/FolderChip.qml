import QtQuick
import QtQuick.Templates as T
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.L10n

// The note's folder, or "Add to folder"; a tap opens the move-to-folder sheet.
T.AbstractButton {
    id: button

    property NoteChipsModel model
    property var openAction: null

    objectName: "folderChip"
    implicitWidth: chip.implicitWidth
    implicitHeight: Math.max(44, chip.implicitHeight)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: chip.label
    onClicked: if (typeof openAction === "function") openAction()

    NoteChip {
        id: chip
        anchors.verticalCenter: parent.verticalCenter
        icon: button.model && button.model.hasFolder ? button.model.folderIcon : Qt.resolvedUrl("icons/new-folder.svg")
        label: button.model && button.model.hasFolder ? button.model.folderName : L10n.text("Add to folder", "ဖိုင်တွဲထဲ ထည့်မယ်")
        tint: button.model && button.model.hasFolder ? button.model.folderColor : "transparent"
        trailingChevron: button.model !== null && button.model.hasFolder
    }
}
