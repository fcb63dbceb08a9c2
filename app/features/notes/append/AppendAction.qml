import QtQuick
import Corvella.Theme
import Corvella.NoteAppend

// One round action of the append sheet: a disc ringed in its colour, the icon inside and the label below. No
// action disables it.
Column {
    id: action

    property color color: "black"
    property string iconText: ""
    property string label: ""
    property var tapAction: null
    property bool large: false
    readonly property bool enabledAction: typeof tapAction === "function"

    spacing: 3
    opacity: enabledAction ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: action.large ? 50 : 40
        height: width
        radius: width / 2
        color: AppendSheetLook.actionFill(action.color)
        border.width: action.large ? 2 : 1
        border.color: AppendSheetLook.actionRing(action.color)
        Text {
            anchors.centerIn: parent
            text: action.iconText
            font.pixelSize: action.large ? 24 : 18
            color: action.color
        }
        MouseArea {
            objectName: "actionTap"
            anchors.fill: parent
            enabled: action.enabledAction
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: action.tapAction()
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: action.label
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Qt.rgba(action.color.r, action.color.g, action.color.b, 0.7)
    }
}
