import QtQuick
import Corvella.Theme
import Corvella.Todos

// An assignee as a pill: a dot and the name on one line, in the name's own colour (the same on every screen
// that shows it), tinted for the theme, or the done colour once done.
Item {
    id: chip

    property string name: ""
    property bool compact: false
    property bool done: false
    // The widest the pill may grow; the name is cut with an ellipsis past it.
    property real maximumWidth: 180

    readonly property color hue: TodoLook.signeeColor(chip.name)
    readonly property color tint: chip.done ? TodoLook.doneColor : AppTheme.accentFg(chip.hue)

    visible: chip.name.trim() !== ""
    readonly property real inset: chip.compact ? 6 : 9
    readonly property real endInset: chip.compact ? 5 : 8
    implicitWidth: visible ? Math.min(chip.inset + 11 + Math.ceil(metrics.advanceWidth) + 1 + chip.endInset, chip.maximumWidth) : 0
    implicitHeight: visible ? 22 : 0

    // The name's whole width, measured apart from the label, whose width follows the pill's.
    TextMetrics {
        id: metrics
        font: nameText.font
        text: nameText.text
    }
    Rectangle {
        objectName: "signeeFill"
        anchors.fill: parent
        radius: height / 2
        color: chip.done ? "transparent" : AppTheme.accentBg(chip.hue)
    }
    Rectangle {
        objectName: "signeeDot"
        x: chip.inset
        anchors.verticalCenter: parent.verticalCenter
        width: 6; height: 6; radius: 3
        color: chip.tint
    }
    Text {
        id: nameText
        objectName: "signeeName"
        x: chip.inset + 11
        width: chip.width - x - chip.endInset
        anchors.verticalCenter: parent.verticalCenter
        text: chip.name.trim()
        elide: Text.ElideRight
        maximumLineCount: 1
        color: chip.tint
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
