import QtQuick
import Corvella.Notes
import Corvella.WindowVisibility

// Shows its child; when first made with reveal set, the child fades in while rising 8 px into place over
// 320 ms, or only fades over 150 ms under reduced motion. Later changes show the final state.
Item {
    id: reveal

    property bool reveal: false
    property bool reducedMotion: AppMotion.reduced
    default property alias content: holder.data
    readonly property bool animating: entrance.running

    implicitHeight: holder.childrenRect.height
    implicitWidth: parent ? parent.width : 0

    Item {
        id: holder
        objectName: "revealHolder"
        width: reveal.width
        height: childrenRect.height
        opacity: 1
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: holder; property: "opacity"; from: 0; to: 1
            duration: reveal.reducedMotion ? 150 : 320
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: holder; property: "y"; from: reveal.reducedMotion ? 0 : 8; to: 0
            duration: reveal.reducedMotion ? 150 : 320
            easing.type: Easing.OutCubic
        }
    }

    // Once every binding of the first build has settled, so that a reveal bound to a model counts.
    Component.onCompleted: Qt.callLater(() => { if (reveal.reveal) entrance.start() })
}
