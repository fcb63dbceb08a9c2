import QtQml

// What every presentation of the bar plays with: the note's playback values and the controls' intents. The
// presentations reach the player only through this.
QtObject {
    property string noteId: ""
    // The file whose waveform is shown; the player picks its own file.
    property string audioPath: ""
    property real positionMs: 0
    property real durationMs: 0
    property bool isPlaying: false
    property real speed: 1
    property bool reducedMotion: false

    signal togglePlay()
    signal seek(real positionMs)
    signal back()
    signal forward()
    signal speedChosen(real speed)
}
