import QtQuick

// Fades a scrim in and out: t moves to 1 while visible and to 0 while hidden, over 200 ms easing out (at
// once under reduced motion), starting at its target. `scrimColor` is black at 0x8A/255 times t for the
// scrim drawn by the children.
Item {
    id: root

    property bool shown: false
    property bool reducedMotion: false
    property real t: shown ? 1 : 0
    readonly property color scrimColor: Qt.rgba(0, 0, 0, 0x8A / 255 * t)

    Behavior on t {
        enabled: !root.reducedMotion
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }
}
