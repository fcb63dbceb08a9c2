import QtQuick
import Corvella.Theme
import Corvella.LiveWave

// The live strip in its states (recording, quiet warning, paused, idle), for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    WaveformBufferController { id: history }

    // Once the strips have sized the history, a minute's worth of levels.
    Timer {
        interval: 50
        running: true
        onTriggered: {
            for (let t = 0; t < 120; ++t)
                history.push(Math.max(0, 0.5 + 0.4 * Math.sin(t * 0.6) * Math.sin(t * 0.11)))
        }
    }

    Column {
        id: strips
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 18

        Repeater {
            model: [
                { active: true, dimmed: false, quiet: false, shared: true },
                { active: true, dimmed: false, quiet: true, shared: true },
                { active: true, dimmed: true, quiet: false, shared: true },
                { active: false, dimmed: false, quiet: false, shared: false }
            ]
            LiveWaveform {
                required property var modelData
                width: strips.width
                height: 48
                active: modelData.active
                dimmed: modelData.dimmed
                quiet: modelData.quiet
                dark: AppTheme.dark
                controller: modelData.shared ? history : null
            }
        }
    }
}
