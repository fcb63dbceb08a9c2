import QtQuick
import QtQuick.Templates as T
import Corvella.NoteAiColumn
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The bar at the foot of a note page that looks like the chat's composer but only takes taps: one button named
// by its hint that opens the chat about the note. The player bar may give it a leading view.
Rectangle {
    id: root
    objectName: "noteAskStickyBar"

    property NoteDetailScreenState page
    property var note
    // Given by the player bar that carries this bar in its dock.
    property Component leading: null
    property bool topBorder: leading === null
    readonly property bool dark: AppTheme.dark

    implicitHeight: row.implicitHeight + 20
    color: AppTheme.colors.surface

    NoteAskBarModel {
        id: model
        note: root.note
        surface: root.page ? root.page.conditions.surface : "simple"
    }

    Rectangle {
        visible: root.topBorder
        width: parent.width
        height: 1
        color: NoteAiLook.divider(root.dark)
    }

    Row {
        id: row
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8

        Loader {
            id: leadingView
            anchors.verticalCenter: parent.verticalCenter
            active: root.leading !== null
            sourceComponent: root.leading
        }

        T.AbstractButton {
            id: composer
            objectName: "askBarComposer"
            width: row.width - (leadingView.active ? leadingView.width + row.spacing : 0)
            implicitHeight: Math.max(44, hint.implicitHeight + 20)
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: model.hint
            onClicked: model.tap(composer)

            background: Rectangle {
                radius: 22
                color: AppTheme.components.fieldFill
                border.width: 1
                border.color: composer.visualFocus ? AppTheme.colors.primary : AppTheme.components.fieldBorder
            }
            contentItem: Item {
                Text {
                    id: hint
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 16 - sendIcon.width - 16
                    text: model.hint
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.components.fieldHint
                }
                // The send button of a composer that only takes taps stays disabled.
                AiIcon {
                    id: sendIcon
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    source: Qt.resolvedUrl("icons/arrow-up-right.svg")
                    size: 18
                    color: AppTheme.colors.textFaint
                }
            }
        }
    }
}
