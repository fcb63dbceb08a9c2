import QtQuick
import Corvella.Theme
import Corvella.LiveWave
import Corvella.RecorderPanel

// A page with the recorder panel's parts at its bottom, as the shell places them, for the screen renderer.
Rectangle {
    id: page

    property QtObject model: null
    // "mini", "card", "mini+card" or "saving"; empty for an idle panel, which shows nothing.
    property string show: "card"
    // The card's controller and, in import mode, the import it shows; none for the other previews.
    property QtObject controller: null
    property var importNotifier: null

    color: AppTheme.colors.pageBackground

    WaveformBufferController {
        id: buffer
    }
    // The buffer takes samples once the waveform has sized it.
    Timer {
        interval: 100
        running: true
        onTriggered: {
            for (let i = 0; i < 120; ++i)
                buffer.push(0.25 + 0.6 * Math.abs(Math.sin(i * 0.37)) * (i % 7 === 0 ? 0.3 : 1))
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 12

        MiniBar {
            width: parent.width
            visible: page.show === "mini" || page.show === "mini+card"
            model: page.model
        }
        SavingBar {
            width: parent.width
            visible: page.show === "saving"
            model: page.model
        }
        ExpandedCard {
            width: parent.width
            visible: page.show === "card" || page.show === "mini+card"
            model: page.model
            controller: page.controller
            importNotifier: page.importNotifier
            waveformBuffer: buffer
        }
    }
}
