import QtQuick
import QtTest
import Corvella.RecordingDock

// What a person does with the dock's bars: the one-row bar of a wide window, the inline discard question, and
// Space on the focused bar.
Item {
    id: window
    width: 1000
    height: 400

    property int keysReachingThePage: 0
    property int lastKeyAtThePage: 0

    Component {
        id: dockComponent
        Item {
            id: page
            property alias model: dockModel
            property alias view: dockView
            anchors.fill: parent
            focus: true
            Keys.onPressed: event => { window.keysReachingThePage++; window.lastKeyAtThePage = event.key }

            RecordingDockModel {
                id: dockModel
                width: dockView.width
            }
            RecordingDockView {
                id: dockView
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                dockModel: dockModel
            }
        }
    }

    TestCase {
        name: "RecordingDock"
        when: windowShown

        function showDock(staged, width) {
            window.width = width
            window.keysReachingThePage = 0
            const page = createTemporaryObject(dockComponent, window)
            verify(page)
            page.model.staged = staged
            waitForRendering(page)
            return page
        }

        function shown(page, name) {
            const item = findChild(page, name)
            return item !== null && item.visible && item.width > 0
        }

        function test_oneRowBarAtAThousand() {
            const page = showDock({ mode: "recording", status: "recording", elapsed: 249, amplitude: -20 }, 1000)
            tryVerify(() => shown(page, "mac-recording-dock"))
            compare(page.view.height, 61)
            verify(shown(page, "dock-wave"))
            verify(shown(page, "mac-dock-message"))
            verify(!shown(page, "dock-chip"))
            verify(!shown(page, "dock-toggle"))
            compare(findChild(page, "dock-clock").text, "04:09")
            compare(findChild(page, "dock-discard").item.text, "Discard")
        }

        function test_narrowBarHasTheToggleAndIconButtons() {
            const page = showDock({ mode: "recording", status: "recording", elapsed: 5 }, 700)
            tryVerify(() => shown(page, "dock-toggle"))
            verify(!shown(page, "dock-wave"))
            compare(findChild(page, "dock-discard").item.text, "")
        }

        function test_discardAsksInlineAndKeepReturns() {
            const page = showDock({ mode: "recording", status: "recording", elapsed: 30 }, 1000)
            mouseClick(findChild(page, "dock-discard").item)
            tryVerify(() => shown(page, "dock-discard-bar"))
            verify(!shown(page, "mac-recording-dock"))
            compare(findChild(page, "dockDiscardTitle").text, "Discard Recording?")

            mouseClick(findChild(page, "dock-keep"))
            tryVerify(() => shown(page, "mac-recording-dock"))
            verify(!page.model.confirmingDiscard)
        }

        function test_spaceOnTheFocusedBarIsConsumed_data() {
            return [
                { tag: "Space stays in the bar", key: Qt.Key_Space, reaches: 0 },
                { tag: "Escape reaches the page", key: Qt.Key_Escape, reaches: 1 },
                { tag: "a letter reaches the page", key: Qt.Key_K, reaches: 1 },
            ]
        }

        function test_spaceOnTheFocusedBarIsConsumed(data) {
            const page = showDock({ mode: "recording", status: "paused", elapsed: 30 }, 1000)
            const bar = findChild(page, "mac-recording-dock")
            tryVerify(() => bar.visible)
            // A tap on an empty part of the bar gives it the focus.
            mouseClick(bar, bar.width / 2 - 100, bar.height / 2)
            tryVerify(() => bar.activeFocus)

            keyClick(data.key)
            compare(window.keysReachingThePage, data.reaches)
        }

        function test_statusBarWhileProcessing_data() {
            return [
                { tag: "no value yet", totalChunks: 4, completedChunks: 0, text: "Processing...", determinate: false },
                { tag: "half done", totalChunks: 19, completedChunks: 10, text: "Processing... 50%", determinate: true },
            ]
        }

        function test_statusBarWhileProcessing(data) {
            const page = showDock({ mode: "processing", step: "transcribing", totalChunks: data.totalChunks,
                                    completedChunks: data.completedChunks }, 1000)
            tryVerify(() => shown(page, "dock-status-bar"))
            compare(page.view.height, 53)
            compare(findChild(page, "dockStatusText").text, data.text)
            compare(findChild(page, "dockProgress").determinate, data.determinate)
            verify(shown(page, "dock-status-toggle"))
            verify(!shown(page, "dock-view"))
        }
    }
}
