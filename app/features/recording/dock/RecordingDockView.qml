import QtQuick
import Corvella.Theme
import Corvella.LiveWave
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The dock as the models describe it: the top edge, the details area, and the recording, discard or status bar.
Rectangle {
    id: view

    property QtObject dockModel: null
    property QtObject panelModel: null
    property QtObject controller: null
    property WaveformBufferController waveformBuffer: null
    readonly property bool reducedMotion: panelModel ? panelModel.reducedMotion : false
    readonly property string barKind: dockModel ? dockModel.barKind : "status"

    objectName: "recordingDock"
    color: AppTheme.components.navBackground
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width

        Rectangle {
            objectName: "dockTopEdge"
            width: parent.width
            height: 1
            color: DockLook.edge(view.dockModel ? view.dockModel.liveEdge : false, AppTheme.dark)
        }
        DockDetails {
            width: parent.width
            dockModel: view.dockModel
            panelModel: view.panelModel
            controller: view.controller
            waveformBuffer: view.waveformBuffer
            reducedMotion: view.reducedMotion
        }
        DockRecordingBar {
            width: parent.width
            visible: view.barKind === "recording"
            height: visible ? implicitHeight : 0
            dockModel: view.dockModel
        }
        DockDiscardBar {
            width: parent.width
            visible: view.barKind === "discard"
            height: visible ? implicitHeight : 0
            dockModel: view.dockModel
        }
        DockStatusBar {
            width: parent.width
            visible: view.barKind === "status"
            height: visible ? implicitHeight : 0
            dockModel: view.dockModel
            reducedMotion: view.reducedMotion
        }
    }
}
