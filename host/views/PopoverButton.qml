import QtQuick

// A button of the panel: filled with a tint (Record, Stop) or drawn as a bordered one.
Rectangle {
    id: button
    required property var colours
    property string text: ""
    property string icon: ""
    property color tint: "transparent"
    property bool tinted: false
    property bool bold: false
    signal clicked()

    implicitHeight: 30
    radius: 6
    color: tinted ? (area.pressed ? Qt.darker(tint, 1.15) : tint) : (area.containsMouse ? colours.hover : colours.buttonFill)
    border.width: tinted ? 0 : 1
    border.color: colours.border

    Row {
        anchors.centerIn: parent
        spacing: 6
        width: Math.min(implicitWidth, button.width - 12)
        Text {
            visible: button.icon !== ""
            text: button.icon
            font.pixelSize: 12
            color: button.tinted ? button.colours.onTint : button.colours.text
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: button.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: Math.min(implicitWidth, button.width - 30)
            font.pixelSize: 13
            font.weight: button.bold ? Font.DemiBold : Font.Normal
            color: button.tinted ? button.colours.onTint : button.colours.text
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
