import QtQuick
import Corvella.WindowVisibility

// Shows its one child rising 16 px into place as it fades in, after a delay (ms) and over 280 ms more; with
// reduced motion the child is simply there. play() runs it again, for a new card or question in the same place.
Item {
    id: root

    property int delay: 0
    property bool reducedMotion: AppMotion.reduced
    // 0 while waiting, 1 in place.
    property real shown: 1
    default property alias content: holder.data
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: child ? child.implicitHeight : 0

    function play() {
        entering.stop()
        if (reducedMotion) {
            shown = 1
            return
        }
        shown = 0
        entering.start()
    }

    Component.onCompleted: play()
    // Shown again (an answer's explanation, the next card after a round), it enters again.
    onVisibleChanged: if (visible) play()

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: root.shown
        transform: Translate { y: 16 * (1 - root.shown) }
    }

    SequentialAnimation {
        id: entering
        PauseAnimation { duration: root.delay }
        NumberAnimation {
            target: root
            property: "shown"
            from: 0
            to: 1
            duration: 280
            easing.type: Easing.OutCubic
        }
    }
}
