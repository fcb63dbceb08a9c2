import QtQuick
import QtTest
import Corvella.NetworkImages

// The video screen as a person meets it: an address it may not open or that does not answer ends in the
// failed mark (never a spinner forever), the title stands at the top, and the close button closes.
Item {
    id: scene
    width: 640
    height: 400

    Component {
        id: playerComponent
        NetworkVideoPlayerScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "NetworkVideoPlayerScreen"
        when: windowShown

        function test_refusedAddressesShowTheFailedMark_data() {
            return [
                { tag: "file", url: "file:///clip.mp4" },
                { tag: "qrc", url: "qrc:/clip.mp4" },
                { tag: "plain http", url: "http://videos.example/clip.mp4" },
                { tag: "not an address", url: "::" },
            ]
        }
        function test_refusedAddressesShowTheFailedMark(data) {
            const player = createTemporaryObject(playerComponent, scene, { url: data.url })
            verify(player.failed)
            verify(findChild(player, "videoFailed").visible)
            verify(!findChild(player, "videoSeekBar").visible)
            verify(!findChild(player, "videoSpinner").active)
        }

        function test_anUnreachableAddressFails() {
            const player = createTemporaryObject(playerComponent, scene, { url: "http://127.0.0.1:9/clip.mp4" })
            tryVerify(() => player.failed, 15000)
            verify(findChild(player, "videoFailed").visible)
        }

        function test_titleAndClose() {
            const player = createTemporaryObject(playerComponent, scene,
                                                 { url: "file:///clip.mp4", title: "How the summaries work" })
            const title = findChild(player, "videoTitle")
            verify(title.visible)
            compare(title.text, "How the summaries work")
            const closed = signalSpy.createObject(scene, { target: player, signalName: "closeRequested" })
            mouseClick(findChild(player, "videoClose"))
            compare(closed.count, 1)
        }

        function test_noTitleShowsNone() {
            const player = createTemporaryObject(playerComponent, scene, { url: "file:///clip.mp4" })
            verify(!findChild(player, "videoTitle").visible)
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
