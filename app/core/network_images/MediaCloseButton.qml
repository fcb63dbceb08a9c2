import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Corvella.NetworkImages

// The media viewers' close button: a white close mark with its tooltip.
Item {
    id: root

    property string tooltip: ""
    signal clicked()

    width: 48
    height: 48
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip

    Image {
        anchors.centerIn: parent
        width: 26
        height: 26
        source: Qt.resolvedUrl("icons/close-white.svg")
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    ToolTip.visible: area.containsMouse && root.tooltip !== ""
    ToolTip.text: root.tooltip
    ToolTip.delay: 600
}
