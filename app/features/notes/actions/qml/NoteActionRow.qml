import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Notes
import Corvella.NoteActions

// One action of the sheet: a full-width row with its glyph and label; a destructive one is red.
T.AbstractButton {
    id: row

    // A full address, or a glyph name of the notes widgets.
    property string glyph: ""
    property string label: ""
    property bool destructive: false
    property bool dark: AppTheme.dark

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56
    leftPadding: 20
    rightPadding: 20
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: clicked()

    background: Rectangle {
        color: row.down ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : (row.hovered || row.visualFocus ? Qt.rgba(0.5, 0.5, 0.5, 0.06) : "transparent")
    }

    contentItem: Row {
        spacing: 16
        NoteGlyph {
            anchors.verticalCenter: parent.verticalCenter
            // A full address, or a glyph of the notes widgets.
            name: row.glyph
            size: 21
            color: row.destructive ? NoteActionsLook.red(row.dark) : NoteActionsLook.rowIcon(row.dark)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            font: AppTheme.font(15, Font.Medium)
            color: row.destructive ? NoteActionsLook.red(row.dark) : NoteActionsLook.rowLabel(row.dark)
        }
    }
}
