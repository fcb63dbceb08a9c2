import QtQuick
import QtQuick.Window
import Corvella.SidePages
import Corvella.LiveWave
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The recorder of windows at least 600 wide: a full-width strip along the bottom of the window. It shows the
// saving bar while a finish runs, the dock while there is something to show, else nothing; its height goes
// to the side pages after every frame in which it changed, and 0 once it is gone.
Item {
    id: root

    property QtObject controller: null
    // The width that decides between the card and the dock; the window's unless the shell says otherwise.
    property real windowWidth: Window.width
    readonly property alias panelModel: panelModel
    readonly property alias dockModel: dockModel

    implicitHeight: reporter.height
    height: implicitHeight

    RecorderPanelModel {
        id: panelModel
        controller: root.controller
    }
    RecordingDockModel {
        id: dockModel
        controller: root.controller
        width: root.width
    }

    Binding {
        target: root.controller
        property: "wideWindow"
        value: root.windowWidth >= 600
        when: root.controller !== null
    }

    PanelViewBridge {
        requests: root.controller ? root.controller.viewRequests : null
        context: root
    }

    // The compact recorder's samples; a new take starts empty.
    WaveformBufferController {
        id: buffer
    }
    Connections {
        target: root.controller
        ignoreUnknownSignals: true
        function onNewRecording() { buffer.clear() }
    }

    DockHeightReporter {
        id: reporter
        objectName: "dockHeightReporter"
        target: SideNavLayout
        width: parent.width
        height: saving.visible ? saving.implicitHeight : dock.visible ? dock.implicitHeight : 0

        SavingBar {
            id: saving
            width: parent.width
            visible: panelModel.layout === "saving"
            model: panelModel
        }
        // The view, with every details body and bar it may show, is made the first time there is something to
        // show, not with the shell: most sessions start with nothing in the dock. Once made it stays. It is named
        // by its file, not its type, so that it is also compiled only then.
        Loader {
            id: dock
            readonly property bool shown: panelModel.layout === "dock" && dockModel.shown
            width: parent.width
            visible: shown
            active: false
            onShownChanged: if (shown) make()
            Component.onCompleted: if (shown) make()
            function make() {
                if (active)
                    return
                active = true
                setSource("RecordingDockView.qml", {
                    dockModel: root.dockModel,
                    panelModel: root.panelModel,
                    controller: Qt.binding(() => root.controller),
                    waveformBuffer: buffer
                })
            }
        }
    }
}
