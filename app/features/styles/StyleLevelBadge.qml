import QtQuick
import Corvella.Styles
import Corvella.Theme

// A style's level in the pickers ("HIGH", "MED", "LOW") in its colour on a faint tint of it; nothing for a
// style without a level.
Rectangle {
    id: badge

    property string level: ""

    visible: level !== ""
    implicitWidth: visible ? label.implicitWidth + 10 : 0
    implicitHeight: visible ? 18 : 0
    radius: 6
    color: StyleLook.faint(StyleLook.pickerLevelColor(level), 0.14)

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.level
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 10
        font.weight: Font.Bold
        color: StyleLook.pickerLevelColor(badge.level)
    }
}
