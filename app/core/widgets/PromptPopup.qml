import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// The route of a prompt: a centred popup card over a barrier of 0xFF13212F at 40 % that dismisses it, fading
// and scaling in over 250 ms with a slight overshoot and out the same way. `result` stays undefined unless a
// button answers.
T.Popup {
    id: root

    property var result: undefined
    property real maxWidth: 340

    function answer(value) {
        result = value
        close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    width: Math.min(maxWidth, (parent ? parent.width : maxWidth) - 48)
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0x13 / 255, 0x21 / 255, 0x2F / 255, 0.4)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
        NumberAnimation { property: "scale"; from: 0; to: 1; duration: 250; easing.type: Easing.OutBack }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250 }
        NumberAnimation { property: "scale"; from: 1; to: 0; duration: 250; easing.type: Easing.InBack }
    }

    background: PopupCard {}
}
