import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.NotesList

// The header while notes are selected: how many (or how far a delete has got), the folder, and Done.
Item {
    id: bar

    required property NotesScreenModel model
    readonly property bool dark: AppTheme.dark

    Row {
        anchors.left: parent.left
        anchors.right: done.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Text {
            id: title
            objectName: "notesSelectionTitle"
            width: Math.min(implicitWidth, parent.width)
            text: bar.model.selectionTitle
            font.family: AppTheme.titleLarge.font.family
            font.pixelSize: AppTheme.titleLarge.font.pixelSize
            font.bold: true
            color: AppTheme.titleLarge.color
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Text {
            objectName: "notesSelectionFolder"
            visible: bar.model.selectionFolderLabel !== ""
            anchors.baseline: title.baseline
            width: Math.min(implicitWidth, parent.width - title.width)
            text: " · " + bar.model.selectionFolderLabel
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            color: NotesListLook.muted(bar.dark)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    AbstractButton {
        id: done
        objectName: "notesSelectionDone"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(44, doneLabel.implicitWidth + 16)
        implicitHeight: 44
        enabled: !bar.model.busy
        Accessible.role: Accessible.Button
        Accessible.name: doneLabel.text
        onClicked: bar.model.exitSelectMode()
        contentItem: Text {
            id: doneLabel
            text: L10n.text("Done", "ပြီးပါပြီ")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Math.round(14 * AppTheme.textScale)
            font.bold: true
            color: done.enabled ? NotesListLook.teal(bar.dark) : NotesListLook.disabled(bar.dark)
            textFormat: Text.PlainText
        }
    }
}
