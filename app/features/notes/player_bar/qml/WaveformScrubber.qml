import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayerBar

// The recording's waveform with its played part; a press and every step of a drag seek to that point, so
// playback follows the pointer rather than waiting for the release. One slider for accessibility.
Item {
    id: root

    property string noteId: ""
    property string audioPath: ""
    property real positionMs: 0
    property real durationMs: 0
    property real barHeight: 44
    property bool reducedMotion: false

    signal seek(real positionMs)

    implicitHeight: barHeight
    implicitWidth: 200

    Accessible.role: Accessible.Slider
    Accessible.name: L10n.text("Playback position", "ဖွင့်နေတဲ့ နေရာ")
    Accessible.description: PlayerBarTexts.scrubberValue(positionMs, durationMs, L10n.languageCode)
    Accessible.focusable: true
    Accessible.onIncreaseAction: stepBy(10000)
    Accessible.onDecreaseAction: stepBy(-10000)

    // The accessibility step, clamped to the recording.
    function stepBy(deltaMs) {
        root.seek(PlayerBarTexts.clampTo(positionMs + deltaMs, durationMs))
    }

    function seekAt(x) {
        const target = PlayerBarTexts.seekFromDx(x, width, durationMs)
        if (target >= 0)
            root.seek(target)
    }

    WaveformPeaksSource {
        id: peaks
        noteId: root.noteId
        audioPath: root.audioPath
    }

    WaveformView {
        anchors.fill: parent
        Accessible.ignored: true
        peaks: peaks.peaks
        loading: peaks.loading
        progress: PlayerBarTexts.progress(root.positionMs, root.durationMs)
        baseColor: PlayerBarTexts.unplayed(AppTheme.dark)
        playedColor: PlayerBarTexts.accent()
        minBarFraction: 0.06
        reducedMotion: root.reducedMotion
    }

    MouseArea {
        id: area
        objectName: "scrubArea"
        anchors.fill: parent
        Accessible.ignored: true
        preventStealing: true
        onPressed: mouse => root.seekAt(mouse.x)
        onPositionChanged: mouse => { if (pressed) root.seekAt(mouse.x) }
    }
}
