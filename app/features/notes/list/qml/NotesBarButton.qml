import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes

// A round app-bar button whose icon takes a colour: the kit's button draws its image as it is, so the icon
// is laid over it as a tinted glyph. tint: transparent for the theme's icon colour.
AppBarIcon {
    id: button

    property url glyph: ""
    property color tint: "transparent"

    badge: NoteGlyph {
        anchors.centerIn: parent
        size: 22
        name: button.glyph
        color: button.tint.a > 0 ? button.tint : button.iconColor
    }
}
