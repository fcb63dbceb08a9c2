import QtQuick

// A capsule button of the bar: an optional icon and a one-line title on a fill of its own.
Rectangle {
    id: button

    property string title
    property string icon
    property color fill
    property color textColour

    signal clicked()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 12
    radius: height / 2
    color: fill

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: button.clicked()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5

        PillGlyph {
            visible: button.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            kind: button.icon
            colour: button.textColour
            size: 10
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: button.textColour
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
