import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Todos

// A to-do's priority as a pill: a flag and its word, in the priority's colour tinted for the theme, or the
// done colour once done; narrower in the compact form.
Item {
    id: chip

    property string priority: ""
    property string label: ""
    property bool compact: false
    property bool done: false

    readonly property color hue: TodoLook.priorityColor(chip.priority)
    readonly property color tint: chip.done ? TodoLook.doneColor : AppTheme.accentFg(chip.hue)

    visible: chip.label !== ""
    implicitWidth: visible ? content.implicitWidth + (chip.compact ? 10 : 16) : 0
    implicitHeight: visible ? 22 : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.done ? "transparent" : AppTheme.accentBg(chip.hue)
    }
    Row {
        id: content
        x: chip.compact ? 5 : 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 12; height: 12
            sourceSize: Qt.size(12, 12)
            source: "icons/flag.svg"
            color: chip.tint
        }
        Text {
            objectName: "priorityLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: chip.tint
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
