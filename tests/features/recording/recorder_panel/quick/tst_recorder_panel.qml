import QtQuick
import QtTest
import RecorderPanelTest
import Corvella.RecorderPanel

// What a person does with the collapsed panel: swiping a made note away, and swiping a failure that holds a
// recording, which asks first.
Item {
    id: window
    width: 400
    height: 700

    Component {
        id: panelComponent
        RecorderPanel {
            width: window.width
            anchors.bottom: parent.bottom
            windowWidth: 400
        }
    }

    TestCase {
        name: "RecorderPanel"
        when: windowShown

        function showPanel(controller) {
            const panel = createTemporaryObject(panelComponent, window, { controller: controller })
            verify(panel)
            waitForRendering(panel)
            return panel
        }

        function swipeDown(item) {
            mouseDrag(item, item.width / 2, item.height / 2, 0, 80, Qt.LeftButton, Qt.NoModifier, 40)
        }

        function answer(panel, confirm) {
            let button = null
            tryVerify(() => (button = findChild(window, confirm ? "confirmButton" : "cancelButton")) !== null
                            && button.visible, 2000, "the confirmation shows")
            // The prompt takes presses once its entrance is over.
            wait(500)
            mouseClick(button)
        }

        function test_swipeOnAMadeNoteDismissesIt() {
            const controller = RecorderPanelTestSupport.completedPanel()
            const panel = showPanel(controller)
            const bar = findChild(panel, "panel_completed")
            verify(bar && bar.visible)
            compare(findChild(bar, "miniBarStatus").text, "Note created!")

            swipeDown(bar)

            tryCompare(controller, "mode", 0)
            tryCompare(panel, "height", 0)
        }

        function test_tapOnAMadeNoteDismissesIt() {
            const controller = RecorderPanelTestSupport.completedPanel()
            const panel = showPanel(controller)
            mouseClick(findChild(panel, "panel_completed"))
            tryCompare(controller, "mode", 0)
            verify(!controller.expanded)
        }

        function test_swipeOnAFailureHoldingATakeAsksFirst_data() {
            return [
                { tag: "kept", confirm: false },
                { tag: "discarded", confirm: true },
            ]
        }

        function test_swipeOnAFailureHoldingATakeAsksFirst(data) {
            const controller = RecorderPanelTestSupport.panelHoldingATake()
            const panel = showPanel(controller)
            const bar = findChild(panel, "panel_error")
            verify(bar && bar.visible)

            swipeDown(bar)
            // The bar stays until the question is answered.
            compare(controller.mode, 4)
            answer(panel, data.confirm)

            tryCompare(controller, "mode", data.confirm ? 0 : 4)
            compare(RecorderPanelTestSupport.heldFolderExists(), !data.confirm)
        }

        function test_swipeOnAFailureHoldingNothingDismisses() {
            const controller = RecorderPanelTestSupport.failedPanel()
            const panel = showPanel(controller)
            swipeDown(findChild(panel, "panel_error"))
            tryCompare(controller, "mode", 0)
        }

        function test_minimizeCollapsesTheCardToTheMiniBar() {
            const controller = RecorderPanelTestSupport.panelHoldingATake()
            const panel = showPanel(controller)
            mouseClick(findChild(panel, "panel_error"))
            tryCompare(controller, "expanded", true)

            const minimize = findChild(panel, "rec-minimize")
            verify(minimize && minimize.visible)
            // The card grows for 300 ms; until then its header lies outside the panel.
            wait(400)
            mouseClick(minimize)

            tryCompare(controller, "expanded", false)
            tryVerify(() => findChild(panel, "panel_error").visible)
            compare(controller.mode, 4)
        }

        function test_sourceGivesTheAppsPanel() {
            const appPanel = RecorderPanelTestSupport.installAppPanel(window)
            verify(appPanel)
            compare(RecordingPanelSource.controller, appPanel)
        }

        function test_tapOnAFailureOpensTheCardWithItsButtons() {
            const controller = RecorderPanelTestSupport.panelHoldingATake()
            const panel = showPanel(controller)
            mouseClick(findChild(panel, "panel_error"))
            tryCompare(controller, "expanded", true)
            const card = findChild(panel, "panelCard")
            tryVerify(() => card.visible)
            compare(findChild(card, "errorTitle").text, "Not saved yet")
            verify(findChild(card, "errorButton_Dismiss"))
            verify(findChild(card, "errorButton_Retry"))
        }
    }
}
