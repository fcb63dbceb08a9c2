import QtQuick
import Corvella.Widgets

// The dimming layer the shell lays behind its own sheets. While shown it takes every pointer event inside it
// and a tap runs tapAction; while hidden, also while it fades out, events pass through.
SheetScrimFade {
    id: root

    property var tapAction: null

    Rectangle {
        objectName: "scrim"
        anchors.fill: parent
        color: root.scrimColor
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.shown
        acceptedButtons: Qt.AllButtons
        hoverEnabled: root.shown
        onClicked: if (typeof root.tapAction === "function") root.tapAction()
        onWheel: wheel => wheel.accepted = true
    }
}
