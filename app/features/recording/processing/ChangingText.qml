import QtQuick

// Plain text whose changes fade out and in again, arriving from (slideX, slideY) pixels away; a change shows at
// once while `animate` is off (reduced motion, or the work has ended).
Text {
    id: root

    property bool animate: false
    property int duration: 400
    property real slideX: 0
    property real slideY: 0

    textFormat: Text.PlainText
    transform: Translate { id: offset }

    Behavior on text {
        enabled: root.animate
        SequentialAnimation {
            NumberAnimation { target: root; property: "opacity"; to: 0; duration: root.duration / 2 }
            PropertyAction { target: root; property: "text" }
            PropertyAction { target: offset; property: "x"; value: root.slideX }
            PropertyAction { target: offset; property: "y"; value: root.slideY }
            ParallelAnimation {
                NumberAnimation { target: root; property: "opacity"; to: 1; duration: root.duration / 2 }
                NumberAnimation { target: offset; property: "x"; to: 0; duration: root.duration / 2; easing.type: Easing.OutCubic }
                NumberAnimation { target: offset; property: "y"; to: 0; duration: root.duration / 2; easing.type: Easing.OutCubic }
            }
        }
    }
}
