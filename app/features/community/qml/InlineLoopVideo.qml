import QtQuick
import QtMultimedia
import Corvella.Theme
import Corvella.L10n
import Corvella.NetworkImages
import Corvella.WindowVisibility

// A stored clip played inline: muted, looping, playing only while its page is shown and the window is, in
// the video card's frame with its still until it is ready. One that cannot load keeps its still under
// "Video unavailable"; nothing is retried. The player goes with the view.
VideoFrame {
    id: clip

    property string url: ""
    property bool active: true
    property bool ready: false
    property bool failed: false
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
    readonly property bool shouldPlay: ready && !failed && active && AppWindow.visible

    objectName: "inlineLoopVideo"
    backdropWidth: 160

    function fail(error) {
        if (failed)
            return
        failed = true
        console.log("[Learn] loop clip failed: " + (error === "" ? "cannot open" : error))
    }

    onShouldPlayChanged: shouldPlay ? player.play() : player.pause()
    Component.onCompleted: {
        if (!MediaAddress.fetchable(clip.url)) {
            fail("address not allowed")
            return
        }
        player.source = clip.url
    }

    MediaPlayer {
        id: player
        loops: MediaPlayer.Infinite
        videoOutput: output
        audioOutput: AudioOutput { volume: 0; muted: true }
        onErrorOccurred: (error, errorString) => clip.fail(errorString)
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.InvalidMedia)
                clip.fail(errorString)
            else if (mediaStatus === MediaPlayer.LoadedMedia || mediaStatus === MediaPlayer.BufferedMedia)
                clip.ready = true
        }
    }

    VideoOutput {
        id: output
        parent: clip.videoBox
        anchors.fill: parent
        visible: clip.ready && !clip.failed
        fillMode: VideoOutput.PreserveAspectCrop
    }
    MediaBadge {
        parent: clip.videoBox
        anchors.centerIn: parent
        visible: clip.failed
        icon: Qt.resolvedUrl("icons/video-off.svg")
        text: L10n.text("Video unavailable", "ဗီဒီယို မရနိုင်ပါ")
    }
}
