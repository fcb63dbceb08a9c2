import QtQuick
import Corvella.NoteDetail
import QtQuick.Templates as T
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.L10n

// One suggestion: an icon box (a tick once the note has its chat or document), the label with its hint, and an
// arrow for a question or a chevron for a document. Labels and hints are shown as the server sent them, as
// plain text.
T.AbstractButton {
    id: root

    // label, hint, icon, ticked, ask, position
    property var tile: ({})
    property var tapAction: null
    readonly property bool dark: AppTheme.dark
    readonly property bool ticked: tile.ticked === true
    readonly property color primary: AppTheme.colors.primary

    objectName: "suggestionTile" + tile.position
    implicitHeight: Math.max(46, texts.implicitHeight + 18)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.label || ""
    onClicked: if (typeof tapAction === "function") tapAction()

    background: Rectangle {
        radius: 12
        color: NoteAiLook.tileFill(root.dark, root.ticked, root.primary)
        border.width: 1
        border.color: root.visualFocus ? root.primary : NoteAiLook.tileBorder(root.dark, root.ticked, root.primary)
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    contentItem: Item {
        Rectangle {
            id: iconBox
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 8
            color: NoteAiLook.tileIconFill(root.dark, root.primary)
            AiIcon {
                anchors.centerIn: parent
                size: 15
                color: root.primary
                source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/" + (root.ticked ? "check" : root.tile.icon) + ".svg"
            }
        }
        Column {
            id: texts
            x: iconBox.x + iconBox.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - trailing.width - 8 - 12
            spacing: 1
            Text {
                objectName: "tileLabel"
                width: parent.width
                text: root.tile.label || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.weight: Font.DemiBold
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1.3
                color: NoteAiLook.tileLabel(root.dark)
            }
            Text {
                objectName: "tileHint"
                visible: text !== ""
                width: parent.width
                text: root.tile.hint || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.labelSmall.font.family
                font.pixelSize: 12
                color: NoteDetailLook.mutedInk(root.dark)
            }
        }
        AiIcon {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            size: root.tile.ask ? 15 : 18
            source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/" + (root.tile.ask ? "arrow-up-right" : "chevron-right") + ".svg"
            color: root.tile.ask ? root.primary : NoteAiLook.chevron(root.dark)
        }
    }
}
