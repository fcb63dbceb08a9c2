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

    // 8 inside, the 13 glyph, 5 apart, the label, 8 inside.
    width: Math.min(maxWidth, 34 + text.implicitWidth)
    height: Math.max(13, text.implicitHeight) + 8
    radius: 8
    color: NoteActionsLook.factFill(ink, dark)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    NoteGlyph {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        name: NoteActionsLook.factGlyph(chip.icon)
        size: 13
        color: chip.ink
    }
    Text {
        id: text
        x: 26
        width: chip.width - 34
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        font: AppTheme.font(12, Font.DemiBold)
        color: chip.ink
        elide: Text.ElideRight
        maximumLineCount: 1
        lineHeightMode: Text.ProportionalHeight
        lineHeight: NoteActionsLook.chipLineHeight(text)
    }
}
