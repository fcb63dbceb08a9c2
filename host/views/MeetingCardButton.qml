import QtQuick

// A button of the call cards. It never takes the focus: the card's window does not accept it, so the program
// in use keeps the keyboard.
Rectangle {
    id: button

    property alias text: label.text
    property color textColor
    property bool primary: false

    signal clicked()

    implicitWidth: label.implicitWidth + 24
    implicitHeight: Math.max(28, label.implicitHeight + 10)
    radius: 6
    opacity: area.pressed ? 0.8 : 1

    Text {
        id: label
        anchors.centerIn: parent
        color: button.textColor
        font.pixelSize: 13
        font.weight: button.primary ? Font.DemiBold : Font.Normal
    }

    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
