import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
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
        SoftShadow {
            anchors.fill: parent
            cornerRadius: width / 2
            blurRadius: 8
            verticalOffset: 6
            color: LiveButtonLook.idleShadow()
        }
        // The teal runs from the top left to the bottom right corner of the button's square: a gradient down
        // the disc turned by 45 degrees (the disc stays the same).
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            rotation: -45
            gradient: Gradient {
                GradientStop { position: 0; color: LiveButtonLook.idleDiscTop() }
                GradientStop { position: 1; color: LiveButtonLook.idleDiscBottom() }
            }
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
