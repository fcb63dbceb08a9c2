import QtQuick
import Corvella.NoteDetail
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// One chat, draft or practice set about the note: its kind chip, title and subtitle, and on the right
// "Current", an options button with "Delete", or a chevron. A tap opens it; a long press deletes it.
T.AbstractButton {
    id: root

    // id, kind, kindLabel, title, subtitle, current
    property var row: ({})
    property bool interactive: true
    property var openAction: null
    property var deleteAction: null
    readonly property bool dark: AppTheme.dark
    readonly property bool current: row.current === true
    readonly property color primary: AppTheme.colors.primary

    objectName: "aiActivityRow_" + (row.id || "")
    implicitHeight: Math.max(56, texts.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: (row.title || "") + ", " + (row.subtitle || "")
    onClicked: if (!current && typeof openAction === "function") openAction()
    onPressAndHold: if (!current && interactive && typeof deleteAction === "function") deleteAction()

    background: Rectangle {
        radius: 12
        color: root.hovered && !root.current ? NoteAiLook.tileFill(root.dark, true, root.primary) : NoteAiLook.tileFill(root.dark, false, root.primary)
        border.width: 1
        border.color: root.visualFocus ? root.primary : AppTheme.components.cardBorder
    }

    contentItem: Item {
        Rectangle {
            id: chip
            objectName: "kindChip"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: chipText.implicitWidth + 16
            height: 24
            radius: 12
            color: (root.row.kind === "draft" ? NoteDetailLook.tintFill(root.primary, root.dark) : NoteDetailLook.chipFill(root.dark))
            Text {
                id: chipText
                anchors.centerIn: parent
                text: root.row.kindLabel || ""
                textFormat: Text.PlainText
                font: AppTheme.labelSmall.font
                color: (root.row.kind === "draft" ? NoteDetailLook.tintInk(root.primary, root.dark) : NoteDetailLook.chipInk(root.dark))
            }
        }
        Column {
            id: texts
            x: chip.x + chip.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - trailing.width - 8
            spacing: 2
            Text {
                objectName: "rowTitle"
                width: parent.width
                text: root.row.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.weight: Font.DemiBold
                color: NoteAiLook.tileLabel(root.dark)
            }
            Text {
                objectName: "rowSubtitle"
                width: parent.width
                text: root.row.subtitle || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.labelSmall.font.family
                font.pixelSize: 12
                color: NoteDetailLook.mutedInk(root.dark)
            }
        }
        Item {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.current ? currentPill.width + 12 : 44
            height: 44

            Rectangle {
                id: currentPill
                objectName: "currentPill"
                visible: root.current
                anchors.centerIn: parent
                width: currentText.implicitWidth + 16
                height: 22
                radius: 11
                color: NoteDetailLook.tintFill(root.primary, root.dark)
                Text {
                    id: currentText
                    anchors.centerIn: parent
                    text: L10n.text("Current", "လက်ရှိ")
                    textFormat: Text.PlainText
                    font: AppTheme.labelSmall.font
                    color: root.primary
                }
            }
            AppBarIcon {
                id: options
                objectName: "rowOptions"
                visible: !root.current && root.interactive
                anchors.centerIn: parent
                width: 44
                height: 44
                iconSource: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/more-vertical.svg"
                tooltip: L10n.text("Options", "ရွေးစရာများ")
                tapAction: () => menu.popup(options, 0, options.height)
            }
            AiIcon {
                visible: !root.current && !root.interactive
                anchors.centerIn: parent
                source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/chevron-right.svg"
                size: 18
                color: NoteAiLook.chevron(root.dark)
            }
        }
    }

    AppMenu {
        id: menu
        MenuItem {
            objectName: "deleteItem"
            text: L10n.text("Delete", "ဖျက်မယ်")
            icon.source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/delete-outline.svg"
            onTriggered: if (typeof root.deleteAction === "function") root.deleteAction()
        }
    }
}
