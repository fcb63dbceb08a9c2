import QtQuick
import QtTest
import Corvella.AppUpdate
import AppUpdateTest

// What a person sees and can do when the backend requires an update: the forced screen covers the page, waits
// while a recording runs, "Update now" opens the https download page or shows the failure line, and the
// contact pane opens and closes without losing that line.
Item {
    id: window
    width: 800
    height: 700

    TestCase {
        id: testCase
        name: "AppUpdateGate"
        when: windowShown

        Component {
            id: gateComponent
            AppUpdateGate {
                objectName: "AppUpdateGate"
                width: window.width
                height: window.height
                Rectangle {
                    objectName: "page"
                    anchors.fill: parent
                    property int taps: 0
                    TapHandler { onTapped: parent.taps++ }
                }
            }
        }

        function required(url) {
            return { state: "required", latest: { version: "2.0.0", build: 200 }, minimum: { version: "1.5.0", build: 150 },
                     url: url, notes: [{ version: "1.9.0", build: 190, title: "Faster uploads" },
                                       { version: "2.0.0", build: 200, title: "Sync", why: "Keeps your notes in sync" }] }
        }

        function screenOf(gate) {
            return findChild(gate, "updateScreen")
        }

        function initTestCase() {
            verify(AppUpdateSupport.install(testCase))
        }

        function init() {
            AppUpdateSupport.setRecording("idle")
            AppUpdateSupport.answer({ state: "up_to_date" })
            AppUpdateSupport.clearOpened()
        }

        function test_requiredCoversThePageAndOpensTheDownloadPage() {
            const gate = createTemporaryObject(gateComponent, window)
            const page = findChild(gate, "page")
            // GIVEN an up-to-date build, the page takes taps
            wait(20)
            verify(!screenOf(gate))
            mouseClick(page)
            compare(page.taps, 1)
            // WHEN the backend requires an update THEN the forced screen covers the page, with the built-in texts
            AppUpdateSupport.answer(required("https://example.com/download"))
            tryVerify(() => screenOf(gate) !== null && screenOf(gate).visible)
            compare(findChild(gate, "updateTitle").text, "Time for a quick update")
            compare(findChild(gate, "updateWhyLine").text, "Keeps your notes in sync")
            verify(!findChild(gate, "updateFailureLine").visible)
            mouseClick(gate, 10, 10)
            compare(page.taps, 1)
            // WHEN the person presses "Update now" THEN the download page opens
            mouseClick(findChild(gate, "updateNowButton"))
            tryCompare(AppUpdateSupport, "opened", ["https://example.com/download"])
            verify(!findChild(gate, "updateFailureLine").visible)
        }

        function test_anHttpLinkShowsTheFailureLineAndTheContactPaneKeepsIt() {
            const gate = createTemporaryObject(gateComponent, window)
            AppUpdateSupport.answer(required("http://example.com/download"))
            tryVerify(() => screenOf(gate) !== null)
            // WHEN "Update now" meets a link that is not https THEN nothing opens and the failure line shows
            mouseClick(findChild(gate, "updateNowButton"))
            tryVerify(() => findChild(gate, "updateFailureLine").visible)
            compare(AppUpdateSupport.opened, [])
            // WHEN the contact pane opens THEN the details make way for it; the back arrow brings them back
            mouseClick(findChild(gate, "updateContactButton"))
            tryVerify(() => findChild(gate, "updateContactPane") !== null)
            tryVerify(() => findChild(gate, "updateNowButton") === null)
            tryVerify(() => findChild(gate, "ContactSheetPlaceholder") !== null)
            mouseClick(findChild(gate, "updateContactBack"))
            tryVerify(() => findChild(gate, "updateNowButton") !== null)
            verify(findChild(gate, "updateFailureLine").visible)
        }

        function test_aRecordingHoldsTheScreenBack() {
            const gate = createTemporaryObject(gateComponent, window)
            // GIVEN a recording under way, a required update does not interrupt it
            AppUpdateSupport.setRecording("recording")
            AppUpdateSupport.answer(required("http://example.com/download"))
            wait(50)
            verify(!screenOf(gate))
            verify(findChild(gate, "AppUpdateGateContent").enabled)
            // WHEN the recording ends THEN the screen comes up
            AppUpdateSupport.setRecording("idle")
            tryVerify(() => screenOf(gate) !== null)
            verify(!findChild(gate, "AppUpdateGateContent").enabled)
            // WHEN the screen failed once and a recording starts from outside THEN it goes, and comes back fresh
            mouseClick(findChild(gate, "updateNowButton"))
            tryVerify(() => findChild(gate, "updateFailureLine").visible)
            AppUpdateSupport.setRecording("paused")
            tryVerify(() => screenOf(gate) === null)
            AppUpdateSupport.setRecording("idle")
            tryVerify(() => screenOf(gate) !== null)
            verify(!findChild(gate, "updateFailureLine").visible)
        }

        function test_aGraceDeadlineBringsTheScreenWithoutANewCheck() {
            const gate = createTemporaryObject(gateComponent, window)
            // GIVEN a grace period that ends in a moment
            const deadline = new Date(Date.now() + 1200).toISOString()
            AppUpdateSupport.answer({ state: "grace", latest: { version: "2.0.0", build: 200 },
                                      minimum: { version: "1.5.0", build: 150, asks_from: deadline },
                                      url: "https://example.com/download" })
            wait(100)
            verify(!screenOf(gate))
            // WHEN the deadline comes THEN the screen comes up by itself
            tryVerify(() => screenOf(gate) !== null, 5000)
        }

        function test_serverMessagesFollowTheScreenLanguage() {
            const gate = createTemporaryObject(gateComponent, window)
            const reply = required("https://example.com/download")
            reply.messages = { required: { en: { title: "  Please update  ", body: "Version {version} is out" },
                                            my: { title: "my title" } } }
            AppUpdateSupport.answer(reply)
            tryVerify(() => screenOf(gate) !== null)
            tryCompare(findChild(gate, "updateTitle"), "text", "Please update")
            compare(findChild(gate, "updateBody").text, "Version 2.0.0 is out")
        }

        function test_layoutFollowsTheWindowWidth_data() {
            return [
                { tag: "699 wide", width: 699, hero: 230, content: 520 },
                { tag: "700 wide", width: 700, hero: 170, content: 460 },
            ]
        }

        function test_layoutFollowsTheWindowWidth(data) {
            window.width = data.width
            const gate = createTemporaryObject(gateComponent, window)
            AppUpdateSupport.answer(required("https://example.com/download"))
            tryVerify(() => screenOf(gate) !== null)
            compare(findChild(gate, "updateHero").height, data.hero)
            compare(findChild(gate, "updateScreenContent").width, data.content)
            window.width = 800
        }
    }
}
