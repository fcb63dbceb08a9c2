import QtQuick

// The forced-update screen's own layer above the app: it takes every press, wheel and key that would reach the
// pages below, and holds the screen for the current record.
FocusScope {
    id: host
    required property var model
    focus: true

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    UpdateScreen {
        anchors.fill: parent
        model: host.model
        focus: true
    }

    Keys.onPressed: event => event.accepted = true
    Component.onCompleted: forceActiveFocus()
}
