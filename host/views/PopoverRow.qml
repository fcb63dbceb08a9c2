import QtQuick

// One clickable row of the panel: its icon, its title on one line cut at the end, and an optional trailing
// text. The whole row takes the click.
Item {
    id: row
    required property var colours
    property string icon: ""
    // A switch row shows a box, ticked while on, instead of an icon.
    property bool isSwitch: false
    property bool on: false
    property string title: ""
    property string trailing: ""
    signal clicked()

    implicitWidth: 290
    implicitHeight: Math.max(titleText.implicitHeight, 16) + 10

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: area.containsMouse ? row.colours.hover : "transparent"
    }
    Item {
        id: iconBox
        x: 4
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        Text {
            anchors.centerIn: parent
            visible: !row.isSwitch
            text: row.icon
            font.pixelSize: 13
            color: row.colours.secondaryText
        }
        Rectangle {
            objectName: "switchBox"
            visible: row.isSwitch
            anchors.centerIn: parent
            width: 13
            height: 13
            radius: 3
            color: row.on ? row.colours.brand : "transparent"
            border.width: row.on ? 0 : 1
            border.color: row.colours.secondaryText
            Text {
                anchors.centerIn: parent
                visible: row.on
                text: "✓"
                font.pixelSize: 10
                font.bold: true
                color: row.colours.onTint
            }
        }
    }
    Text {
        id: titleText
        anchors.left: iconBox.right
        anchors.leftMargin: 8
        anchors.right: trailingText.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        color: row.colours.text
    }
    Text {
        id: trailingText
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: row.trailing
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: row.colours.secondaryText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.clicked()
    }
}
