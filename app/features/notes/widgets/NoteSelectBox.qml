import QtQuick
import Corvella.Notes
import Corvella.Theme

// The card's check box in selection mode.
Rectangle {
    id: box

    property bool selected: false

    width: 22
    height: 22
    radius: 7
    color: selected ? NoteCardLook.selectBoxBorder(true, AppTheme.dark) : "transparent"
    border.width: 1.8
    border.color: NoteCardLook.selectBoxBorder(selected, AppTheme.dark)

    NoteGlyph {
        anchors.centerIn: parent
        visible: box.selected
        name: "check"
        size: 15
        color: "white"
    }
}
