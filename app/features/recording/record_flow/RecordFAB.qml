import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Corvella.RecordFlow

// The idle record button: a round teal button with a white microphone.
T.AbstractButton {
    id: root

    property var tapAction: null

    implicitWidth: 60
    implicitHeight: 60
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: LiveButtonLook.recordLabel

    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Item {
        Rectangle {
            id: disc
            anchors.fill: parent
            radius: width / 2
            visible: false
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#239196" }
                GradientStop { position: 1; color: "#1A7278" }
            }
        }
        // The gradient runs from the top left to the bottom right corner.
        LinearGradient {
            id: fill
            anchors.fill: parent
            visible: false
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: "#239196" }
                GradientStop { position: 1; color: "#1A7278" }
            }
            source: disc
        }
        DropShadow {
            anchors.fill: fill
            source: fill
            verticalOffset: 6
            radius: 8
            samples: 17
            color: Qt.rgba(0x23 / 255, 0x91 / 255, 0x96 / 255, 0.35)
            transparentBorder: true
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
            opacity: root.down ? 0.16 : (root.hovered ? 0.08 : 0)
        }
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: 28
            height: 28
            source: "icons/microphone-white.svg"
            sourceSize: Qt.size(56, 56)
        }
    }
}
