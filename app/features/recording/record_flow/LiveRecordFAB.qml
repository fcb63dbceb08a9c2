import QtQuick
import Corvella.WindowVisibility
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.RecordFlow

// The live recording button: shows what runs (recording with its time, paused, processing with its
// progress, needs attention, done) and opens the recorder when tapped.
T.AbstractButton {
    id: root

    property int status: LiveButtonLook.Recording
    property int elapsedSeconds: 0
    // 0 to 1, or undefined when there is no measure of progress.
    property var progress: undefined
    property bool reducedMotion: false
    property var tapAction: null

    readonly property color statusColor: LiveButtonLook.color(status)
    readonly property string elapsedText: LiveButtonLook.elapsedText(elapsedSeconds)
    // The dot breathes while recording; otherwise, and under reduced motion, it stays steady.
    property real pulse: 1

    implicitWidth: 60
    implicitHeight: 60
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: {
        LiveButtonLook.recordLabel // follows the app language
        return LiveButtonLook.accessibleName(status, elapsedSeconds)
    }

    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    SequentialAnimation on pulse {
        id: pulseAnimation
        running: root.status === LiveButtonLook.Recording && !root.reducedMotion && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) root.pulse = 1
    }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            cornerRadius: width / 2
            blurRadius: 7
            verticalOffset: 5
            color: Qt.rgba(root.statusColor.r, root.statusColor.g, root.statusColor.b, 0.35)
        }
        Rectangle {
            id: disc
            objectName: "liveDisc"
            anchors.fill: parent
            radius: width / 2
            color: root.statusColor
            border.width: 3
            border.color: AppTheme.colors.surface
            Behavior on color { ColorAnimation { duration: 250 } }
        }
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            visible: root.status === LiveButtonLook.Recording
            spacing: 3
            Rectangle {
                objectName: "recordingDot"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 8
                height: 8
                radius: 4
                color: "white"
                opacity: 0.55 + 0.45 * root.pulse
            }
            Text {
                objectName: "elapsedText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.elapsedText
                textFormat: Text.PlainText
                color: "white"
                // The app font's figures are all one width, so the time does not jitter as it counts.
                font.family: AppTheme.font(12, Font.Bold).family
                font.bold: true
                font.pointSize: root.elapsedText.length < 6 ? 12 : 10.5
            }
        }
        Image {
            anchors.centerIn: parent
            visible: root.status === LiveButtonLook.Paused
            width: 28; height: 28
            source: "icons/pause.svg"
            sourceSize: Qt.size(56, 56)
        }
        Item {
            anchors.centerIn: parent
            visible: root.status === LiveButtonLook.Processing
            width: 40; height: 40
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "transparent"
                border.width: 3
                border.color: Qt.rgba(1, 1, 1, 0.22)
            }
            Spinner {
                objectName: "progressRing"
                anchors.fill: parent
                color: "white"
                strokeWidth: 3
                running: root.progress === undefined && !root.reducedMotion && root.status === LiveButtonLook.Processing
                value: root.progress === undefined ? 0.25 : root.progress
            }
            Image {
                anchors.centerIn: parent
                width: 18; height: 18
                source: "icons/sound-wave.svg"
                sourceSize: Qt.size(36, 36)
            }
        }
        Image {
            anchors.centerIn: parent
            visible: root.status === LiveButtonLook.Attention
            width: 30; height: 30
            source: "icons/exclamation.svg"
            sourceSize: Qt.size(60, 60)
        }
        Image {
            anchors.centerIn: parent
            visible: root.status === LiveButtonLook.Done
            width: 28; height: 28
            source: "icons/check.svg"
            sourceSize: Qt.size(56, 56)
        }
    }
}
