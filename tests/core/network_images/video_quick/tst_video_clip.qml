import QtQuick
import QtTest
import Corvella.NetworkImages
import VideoClipTest

// A short clip from the stand-in's storage: it plays, a click pauses and plays it, and a press on the bar seeks.
Item {
    id: scene
    width: 640
    height: 400

    Component {
        id: playerComponent
        NetworkVideoPlayerScreen {
            anchors.fill: parent
            looping: true
        }
    }

    TestCase {
        name: "NetworkVideoClip"
        when: windowShown

        function player() {
            const url = VideoClipDriver.clipUrl()
            if (url === "")
                fail(VideoClipDriver.problem())
            return createTemporaryObject(playerComponent, scene, { url: url })
        }

        function test_playsPausesAndSeeks() {
            const screen = player()
            tryVerify(() => screen.ready, 15000, "the clip did not open")
            verify(!screen.failed)
            const bar = findChild(screen, "videoSeekBar")
            verify(bar.visible)
            tryVerify(() => bar.position > 0, 10000, "the clip does not play")

            // A click pauses; another plays on.
            const video = findChild(screen, "videoTap")
            mouseClick(video)
            tryVerify(() => !screen.playing)
            mouseClick(video)
            tryVerify(() => screen.playing)

            // A press near the end of the bar seeks there.
            mouseClick(findChild(screen, "videoSeekArea"), bar.width - 20, bar.height / 2)
            tryVerify(() => bar.position > bar.duration * 0.7, 5000, "the press did not seek")
            verify(screen.playing)
        }
    }
}
