import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList

// The bar under the header while a folder filter is set: the folder in its colour with its note count,
// tapping it changes the folder; "Clear" shows all notes again.
Item {
    id: bar

    required property NotesScreenModel model
    readonly property bool dark: AppTheme.dark
    readonly property color ink: NotesListLook.folderInk(model.folderColor, dark)
    readonly property color muted: NotesListLook.muted(dark)

    signal changeFolder()

    implicitHeight: 44

    AbstractButton {
        id: change
        objectName: "notesFolderBarChange"
        x: 20
        width: parent.width - x - 4 - clear.width
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Change folder", "ဖိုင်တွဲ ပြောင်းမယ်")
        onClicked: bar.changeFolder()

        contentItem: Row {
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: bar.ink
            }
            Text {
                id: name
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, change.width - 8 - 8 - (count.visible ? count.width + 8 : 0) - 2 - 18 - 8)
                text: bar.model.folderLabel
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                font.bold: true
                color: bar.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                id: count
                objectName: "notesFolderBarCount"
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: bar.model.folderCountText
                font.pixelSize: Math.round(12 * AppTheme.textScale)
                color: bar.muted
                textFormat: Text.PlainText
            }
            NoteGlyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                name: Qt.resolvedUrl("icons/expand-more.svg")
                color: bar.muted
            }
        }
    }

    AbstractButton {
        id: clear
        objectName: "notesFolderBarClear"
        anchors.right: parent.right
        height: 44
        implicitWidth: Math.max(44, clearLabel.implicitWidth + 32)
        Accessible.role: Accessible.Button
        Accessible.name: clearLabel.text
        onClicked: bar.model.setFolderFilter(null)
        contentItem: Text {
            id: clearLabel
            text: L10n.text("Clear", "အားလုံး ပြမယ်", "notes list")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            font.bold: true
            color: NotesListLook.teal(bar.dark)
            textFormat: Text.PlainText
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NotesListLook.hairline(bar.dark)
    }
}
