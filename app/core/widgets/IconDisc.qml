import QtQuick
import Corvella.Widgets
import Corvella.Theme

// A round badge: a disc in the tone's colour with the icon centred in the tone's icon colour. The icon is a
// glyph (iconText) or an image (iconSource); its size defaults to 27/56 of the diameter.
Rectangle {
    id: root

    property string iconText: ""
    property url iconSource: ""
    property int tone: DialogStyle.Teal
    property real diameter: 56
    property real iconSize: 0
    // A one-colour line picture painted in the tone's icon colour, as the text glyph is; otherwise the
    // picture keeps its own colours.
    property bool tintIcon: false

    readonly property var colors: PopupLook.colorsFor(tone, AppTheme.dark)
    readonly property real effectiveIconSize: iconSize > 0 ? iconSize : diameter * 27 / 56

    implicitWidth: diameter
    implicitHeight: diameter
    width: diameter
    height: diameter
    radius: diameter / 2
    color: colors.disc

    Text {
        anchors.centerIn: parent
        visible: root.iconSource.toString() === ""
        text: root.iconText
        color: root.colors.icon
        font.pixelSize: root.effectiveIconSize
        font.bold: true
    }
    Image {
        anchors.centerIn: parent
        visible: root.iconSource.toString() !== "" && !root.tintIcon
        source: root.tintIcon ? "" : root.iconSource
        width: root.effectiveIconSize
        height: root.effectiveIconSize
        sourceSize: Qt.size(width, height)
    }
    TintedIcon {
        anchors.centerIn: parent
        width: root.effectiveIconSize
        height: root.effectiveIconSize
        source: root.tintIcon ? root.iconSource : ""
        color: root.colors.icon
    }
}
