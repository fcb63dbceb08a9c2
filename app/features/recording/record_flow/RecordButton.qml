import QtQuick
import Corvella.RecordFlow

// The narrow layout's record button: the idle record button while nothing is under way, else the live
// button. A tap on the first runs the record flow; a tap on the second opens the recorder.
Item {
    id: root

    // The shell's record flow; its tap action when idle.
    property RecordFlow flow: null
    // Opens the recorder panel.
    property var openPanel: null
    readonly property alias model: live

    implicitWidth: 60
    implicitHeight: 60

    LiveRecordModel { id: live }

    RecordFAB {
        objectName: "recordFab"
        anchors.fill: parent
        visible: !live.live
        tapAction: () => { if (root.flow) root.flow.recordTap() }
    }
    LiveRecordFAB {
        objectName: "liveRecordFab"
        anchors.fill: parent
        visible: live.live
        status: live.status
        elapsedSeconds: live.elapsedSeconds
        progress: live.progress
        reducedMotion: live.reducedMotion
        tapAction: () => { if (typeof root.openPanel === "function") root.openPanel() }
    }
}
