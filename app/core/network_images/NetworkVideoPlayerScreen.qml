import QtQuick
import QtQuick.Controls.impl
import QtMultimedia
import Corvella.L10n
import Corvella.NetworkImages
import Corvella.Widgets

// One video from the network, full screen on black: a click plays or pauses it, the bar along the bottom
// shows what played and what is buffered and seeks when dragged. An address that may not be fetched, or a
// video that cannot be opened, shows the failed mark; the close button always closes the screen.
Rectangle {
    id: root

    property string url: ""
    property bool looping: false
    property string title: ""
    readonly property bool failed: failure !== ""
    readonly property bool ready: !failed && (player.mediaStatus === MediaPlayer.LoadedMedia
                                              || player.mediaStatus === MediaPlayer.BufferingMedia
                                              || player.mediaStatus === MediaPlayer.BufferedMedia
                                              || player.mediaStatus === MediaPlayer.EndOfMedia)
    property string failure: ""
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState

    signal closeRequested()

    objectName: "videoPlayerScreen"
    color: MediaViewerLook.ground

    function fail(error) {
        if (failure !== "")
            return
        failure = error === "" ? "cannot open" : error
        console.log("[VideoPlayer] init failed: " + failure)
    }

    Component.onCompleted: {
        if (!MediaAddress.fetchable(root.url)) {
            fail("address not allowed")
            return
        }
        player.source = root.url
        player.play()
    }

    MediaPlayer {
        id: player
        loops: root.looping ? MediaPlayer.Infinite : 1
        videoOutput: output
        onErrorOccurred: (error, errorString) => root.fail(errorString)
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.InvalidMedia)
                root.fail(errorString)
        }
    }

    VideoOutput {
        id: output
        objectName: "videoOutput"
        anchors.fill: parent
        anchors.bottomMargin: 36
        visible: root.ready
        fillMode: VideoOutput.PreserveAspectFit

        MouseArea {
            objectName: "videoTap"
            anchors.fill: parent
            onClicked: root.playing ? player.pause() : player.play()
        }
    }

    Loader {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        active: !root.ready && !root.failed
        sourceComponent: Spinner {
            width: 32
            height: 32
            color: MediaViewerLook.spinner
        }
    }

    IconImage {
        objectName: "videoFailed"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: root.failed
        source: Qt.resolvedUrl("icons/video-off.svg")
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
        color: MediaViewerLook.failedMark
    }

    VideoSeekBar {
        objectName: "videoSeekBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.ready
        duration: player.duration
        position: player.position
        buffered: player.bufferProgress
        onSeekRequested: (position) => player.setPosition(position)
    }

    Text {
        objectName: "videoTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 56
        anchors.topMargin: 12
        visible: root.title !== ""
        text: root.title
        textFormat: Text.PlainText
        color: MediaViewerLook.dimText
        font.weight: Font.DemiBold
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    MediaCloseButton {
        objectName: "videoClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.rightMargin: 4
        tooltip: L10n.text("Close", "ပိတ်မယ်", "media viewer")
        onClicked: {
            player.stop()
            root.closeRequested()
        }
    }
}
