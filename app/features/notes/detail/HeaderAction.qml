import QtQuick
import QtQuick.Templates as T
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets

// A compact icon button of the body card's header row; its label is its tooltip.
T.AbstractButton {
    id: action

    property string glyph: ""
    property string label: ""
    property var pressAction: null

    implicitWidth: 34
    implicitHeight: 34
    enabled: typeof pressAction === "function"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (typeof pressAction === "function") pressAction()

    background: Rectangle {
        radius: width / 2
        color: action.hovered || action.down ? NoteDetailLook.chipFill(AppTheme.dark) : "transparent"
    }
    contentItem: Item {
        NoteGlyph {
            anchors.centerIn: parent
            name: action.glyph
            size: 18
            color: NoteDetailLook.headerActionInk(AppTheme.dark)
        }
    }
    ToolTipArea {
        anchors.fill: parent
        text: action.label
    }
}
