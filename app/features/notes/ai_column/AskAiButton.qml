import QtQuick
import Corvella.NoteDetail
import QtQuick.Templates as T
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The wide toolbar's pill that opens the Ask AI column; its key cap names the shortcut as this platform writes
// keys.
T.AbstractButton {
    id: root
    objectName: "askAiButton"

    property var tapAction: null
    readonly property bool dark: AppTheme.dark
    readonly property string label: L10n.text("Ask AI", "AI မေးမယ်", "AI column")

    implicitWidth: row.implicitWidth + 24
    implicitHeight: Math.max(34, row.implicitHeight + 14)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (typeof tapAction === "function") tapAction()

    background: Rectangle {
        radius: height / 2
        color: NoteAiLook.askAiFill(root.dark)
        border.width: root.visualFocus ? 1 : 0
        border.color: NoteDetailLook.tealInk(root.dark)
    }

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            AiIcon {
                anchors.verticalCenter: parent.verticalCenter
                source: Qt.resolvedUrl("icons/sparkle.svg")
                size: 16
                color: NoteDetailLook.tealInk(root.dark)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: NoteDetailLook.tealInk(root.dark)
            }
            Text {
                objectName: "askAiKeyCap"
                anchors.verticalCenter: parent.verticalCenter
                text: NoteAiLook.toggleShortcutText()
                textFormat: Text.PlainText
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: 12
                font.weight: Font.Medium
                color: NoteAiLook.askAiKeyCap(root.dark)
            }
        }
    }

    ToolTipArea {
        anchors.fill: parent
        text: root.label + "  " + NoteAiLook.toggleShortcutText()
    }
}
