import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.NoteActions

// One fact: its glyph and label in its colour on a light wash of it.
Rectangle {
    id: chip

    property string icon: ""
    property string label: ""
    property color ink: "grey"
    property bool dark: AppTheme.dark
    property real maxWidth: 320

    width: Math.min(maxWidth, row.implicitWidth + 16)
    height: row.implicitHeight + 8
    radius: 8
    color: NoteActionsLook.factFill(ink, dark)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        x: 8
        y: 4
        width: chip.width - 16
        spacing: 5
        NoteGlyph {
            anchors.verticalCenter: parent.verticalCenter
            name: NoteActionsLook.factGlyph(chip.icon)
            size: 13
            color: chip.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - 18)
            text: chip.label
            font: AppTheme.font(12, Font.DemiBold)
            color: chip.ink
            elide: Text.ElideRight
            maximumLineCount: 1
            lineHeightMode: Text.ProportionalHeight
            lineHeight: NoteActionsLook.chipLineHeight(text)
        }
    }
}
