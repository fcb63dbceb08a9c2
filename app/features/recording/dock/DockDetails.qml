import QtQuick
import Corvella.Theme
import Corvella.LiveWave
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The details area above the dock's bar: the import card, the compact recorder, or the processing or error
// body, centred. It grows and shrinks over 200 ms from its bottom edge, with a plain line under it while it
// holds something.
Item {
    id: area

    property QtObject dockModel: null
    property QtObject panelModel: null
    property QtObject controller: null
    property WaveformBufferController waveformBuffer: null
    property bool reducedMotion: false
    readonly property string details: dockModel ? dockModel.details : "none"
    readonly property bool hasContent: details !== "none"

    objectName: "dock-details"
    implicitHeight: hasContent ? holder.implicitHeight + 1 : 0
    height: implicitHeight
    clip: true

    Behavior on height {
        enabled: !area.reducedMotion
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Column {
        id: holder
        anchors.bottom: line.top
        anchors.horizontalCenter: parent.horizontalCenter
        // The recorder is at most 520 wide and 16 below the top; the other contents at most 560 and 8 below.
        width: Math.min(area.width - 32, area.details === "recorder" ? 520 : 560)
        topPadding: area.details === "recorder" ? 16 : 8
        bottomPadding: 12

        ImportContent {
            width: parent.width
            visible: area.details === "import"
            controller: area.controller
        }
        RecorderBody {
            width: parent.width
            visible: area.details === "recorder"
            compact: true
            withPills: false
            model: area.panelModel
            controller: area.controller
            waveformBuffer: area.waveformBuffer
        }
        ProcessingContent {
            width: parent.width
            visible: area.details === "processing"
            model: area.panelModel
            controller: area.controller
        }
        ErrorContent {
            width: parent.width
            visible: area.details === "error"
            model: area.panelModel
        }
    }

    Rectangle {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        visible: area.hasContent
        color: DockLook.edge(false, AppTheme.dark)
    }
}
