import QtQuick
import Corvella.Theme
import Corvella.LiveWave
import Corvella.RecordingDock

// A wide window's page with the recording dock along its bottom, for the screen renderer: the dock shows the
// staged state, its details the stand-in panel model.
Rectangle {
    id: page

    property var staged: ({})
    property QtObject panelModel: null
    property bool askDiscard: false
    readonly property alias dockModel: dockModel

    color: AppTheme.colors.pageBackground

    WaveformBufferController {
        id: buffer
    }
    // The buffers take samples once the waveforms have sized them.
    Timer {
        interval: 100
        running: true
        onTriggered: {
            for (let i = 0; i < 120; ++i)
                buffer.push(0.25 + 0.6 * Math.abs(Math.sin(i * 0.37)) * (i % 7 === 0 ? 0.3 : 1))
        }
    }

    // The bar's waveform keeps its own samples from the level it is given: the level moves as speech would.
    Timer {
        property int step: 0
        interval: 40
        repeat: true
        running: page.staged.status === "recording" && !page.staged.stalled
        onTriggered: {
            ++step
            const next = Object.assign({}, page.staged)
            next.amplitude = -42 + 30 * Math.abs(Math.sin(step * 0.37)) * (step % 7 === 0 ? 0.3 : 1)
            page.staged = next
        }
    }

    RecordingDockModel {
        id: dockModel
        width: dock.width
        staged: page.staged
        Component.onCompleted: if (page.askDiscard) askDiscard()
    }
    RecordingDockView {
        id: dock
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        dockModel: dockModel
        panelModel: page.panelModel
        waveformBuffer: buffer
    }
}
