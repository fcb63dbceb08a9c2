import QtQuick
import QtQuick.Window

// Lays one bubble into the row it is given: the bubble is at most the offered width (the window's when none
// is offered) times the factor, at the left or the right. A bubble reads `maxWidth` for its own width.
Item {
    id: box

    property bool alignRight: false
    property real widthFactor: alignRight ? 0.78 : 0.85
    readonly property real offeredWidth: width > 0 ? width : (Window.window ? Window.window.width : 0)
    readonly property real maxWidth: Math.floor(offeredWidth * widthFactor)
    default property Item bubble

    implicitWidth: bubble ? bubble.width : 0
    implicitHeight: bubble ? bubble.height : 0

    onBubbleChanged: if (bubble) {
        bubble.parent = box
        bubble.x = Qt.binding(() => box.alignRight ? box.width - bubble.width : 0)
    }
}
