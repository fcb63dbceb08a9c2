import QtQuick
import Corvella.Theme

// The strip across the top while a recording runs away from the shell: what the recorder does, how long it
// has run, and "Return", which takes the user back to it.
Rectangle {
    id: strip
    property var model
    signal tapped()

    implicitHeight: 40
    color: model ? model.background : AppTheme.colors.surface

    Accessible.role: Accessible.Button
    Accessible.name: model ? model.accessibleLabel : ""
    Accessible.onPressAction: strip.tapped()

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: strip.model ? strip.model.borderColor : AppTheme.components.divider
    }

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        // Stand-in marks until the app's icon set arrives.
        Item {
            id: mark
            width: strip.model && strip.model.mark === "dot" ? 9 : 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            readonly property color tint: strip.model ? strip.model.stateColor : "red"
            readonly property string kind: strip.model ? strip.model.mark : "dot"

            Rectangle {
                visible: mark.kind === "dot"
                anchors.centerIn: parent
                width: 9; height: 9; radius: 4.5
                color: mark.tint
            }
            Row {
                visible: mark.kind === "pause"
                anchors.centerIn: parent
                spacing: 4
                Rectangle { width: 4; height: 12; radius: 1; color: mark.tint }
                Rectangle { width: 4; height: 12; radius: 1; color: mark.tint }
            }
            Text {
                visible: mark.kind === "call"
                anchors.centerIn: parent
                text: "\u260E"
                font.pixelSize: 16
                color: mark.tint
            }
            Item {
                visible: mark.kind === "stalled"
                anchors.fill: parent
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 1
                    width: 6; height: 10; radius: 3
                    color: "transparent"
                    border.width: 2
                    border.color: mark.tint
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 2; height: 18
                    rotation: -45
                    color: mark.tint
                }
            }
        }
        Item { width: 10; height: 1 }
        Text {
            id: label
            objectName: "stripLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, leading.width - mark.width - 18 - elapsed.implicitWidth)
            text: strip.model ? strip.model.label : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(14, Font.Bold)
            color: mark.tint
        }
        Item { width: 8; height: 1 }
        Text {
            id: elapsed
            objectName: "stripElapsed"
            anchors.verticalCenter: parent.verticalCenter
            text: strip.model ? strip.model.elapsedText : ""
            // The app's fonts draw figures of one width by default, so the time does not jump while it counts.
            font: AppTheme.font(14, Font.DemiBold)
            color: strip.model ? strip.model.timeColor : "black"
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "stripReturn"
            anchors.verticalCenter: parent.verticalCenter
            text: strip.model ? strip.model.returnText : ""
            font: AppTheme.font(14, Font.Bold)
            color: strip.model ? strip.model.returnColor : "teal"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "\u203A"
            font.pixelSize: 22
            font.bold: true
            color: strip.model ? strip.model.returnColor : "teal"
        }
    }

    TapHandler { onTapped: strip.tapped() }
}
