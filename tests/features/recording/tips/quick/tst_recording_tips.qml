import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.RecordingTips
import TipsTest

Item {
    id: window
    width: 420
    height: 900

    property var result: "unset"
    property int ownStarts: 0

    function repeated(count, level) {
        const levels = []
        for (let i = 0; i < count; ++i)
            levels.push(level)
        return levels
    }

    TestCase {
        name: "RecordingTipsSheet"
        when: windowShown

        function init() {
            TipsDriver.reset()
            window.result = "unset"
            window.ownStarts = 0
        }
        function cleanup() {
            const sheet = findNamed(window.Window.contentItem, "tipsTitle")
            if (sheet && window.result === "unset") {
                keyClick(Qt.Key_Escape)
                tryVerify(() => window.result !== "unset")
            }
        }

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(name) { return findNamed(window.Window.contentItem, name) }

        function openSheet(onStart) {
            RecordingTips.showRecordingTipsSheet(window, onStart).then(value => window.result = value)
            tryVerify(() => named("tryCheckButton") !== null)
            wait(250)
        }
        function runCheck(levels, paceMs) {
            TipsDriver.script(levels, paceMs)
            mouseClick(named("tryCheckButton"))
        }

        function test_aGoodCheckThenStartRecordingClosesAndRequestsOnce() {
            // GIVEN the sheet opened without a start action, and a microphone hearing speech
            const before = TipsDriver.startRequests
            openSheet()
            runCheck(repeated(100, -25), 5)
            // THEN the check ends with its verdict
            tryVerify(() => named("mic-check-verdict") && named("mic-check-verdict").visible, 5000)
            compare(named("verdictText").text, "It sounds good here.")
            compare(named("tipsTitle").title, "Mic check")
            verify(!TipsDriver.recorderLive)
            // WHEN Start recording is pressed
            mouseClick(named("startRecordingButton"))
            // THEN the sheet closes and the app is asked to record exactly once
            tryVerify(() => window.result !== "unset")
            compare(TipsDriver.startRequests, before + 1)
            wait(100)
            compare(TipsDriver.startRequests, before + 1)
        }

        function test_anOpenersStartActionRunsInstead() {
            const before = TipsDriver.startRequests
            openSheet(() => window.ownStarts++)
            runCheck(repeated(100, -80), 5)
            tryVerify(() => named("mic-check-verdict") && named("mic-check-verdict").visible, 5000)
            compare(named("verdictText").text,
                    "Too quiet — move the " + (Qt.platform.os === "osx" ? "Mac" : "computer") + " closer.")
            mouseClick(named("startRecordingButton"))
            tryVerify(() => window.result !== "unset")
            compare(window.ownStarts, 1)
            compare(TipsDriver.startRequests, before)
        }

        function test_aRecordingInProgressHoldsTheCheckBack() {
            TipsDriver.setRecording(true)
            openSheet()
            verify(!named("tryCheckButton").enabled)
            verify(named("busyNote").visible)
            mouseClick(named("tryCheckButton"))
            wait(100)
            compare(TipsDriver.recorderStarts, 0)
            // WHEN the recording ends while the sheet is open
            TipsDriver.setRecording(false)
            tryVerify(() => named("tryCheckButton").enabled)
            verify(!named("busyNote").visible)
        }

        function test_closingMidCheckFreesTheMicrophone() {
            openSheet()
            runCheck(repeated(100, -25), 50)
            tryVerify(() => TipsDriver.recorderLive)
            keyClick(Qt.Key_Escape)
            tryVerify(() => window.result !== "unset")
            tryVerify(() => !TipsDriver.recorderLive)
        }

        function test_aRecordingTakesTheMicrophoneBack() {
            openSheet()
            runCheck(repeated(100, -25), 50)
            tryVerify(() => named("checkStage").visible)
            TipsDriver.handBack()
            tryVerify(() => TipsDriver.handBackDone)
            verify(named("tipsStage").visible)
            verify(!named("checkStage").visible)
            compare(named("tipsTitle").title, "Recording tips")
        }

        function test_reducedMotionStillCountsTheProgress() {
            TipsDriver.setReducedMotion(true)
            openSheet()
            runCheck(repeated(100, -25), 30)
            tryVerify(() => named("checkProgress") && named("checkProgress").visible)
            const progress = named("checkProgress")
            verify(progress.indeterminate)
            tryVerify(() => progress.valueText !== "0%")
            tryVerify(() => progress.valueText === "100%" || named("mic-check-verdict").visible, 6000)
        }

        function test_aFailedStartExplainsAndTriesAgain_data() {
            return [
                { tag: "refused", how: "refused",
                  message: "Corvella needs microphone access to record voice notes. Please grant permission and try again." },
                { tag: "busy", how: "busy",
                  message: "The microphone may be in use by another app such as a phone call or video chat. Please close other apps using the microphone and try again." }
            ]
        }
        function test_aFailedStartExplainsAndTriesAgain(data) {
            // GIVEN a microphone that cannot start
            openSheet()
            TipsDriver.failNextStarts(data.how)
            runCheck(repeated(100, -25), 5)
            // THEN the sheet says why and offers another try
            tryVerify(() => named("problemStage").visible)
            compare(named("problemMessage").text, data.message)
            compare(named("problemButton").text, "Try again")
            verify(!named("tipsStage").visible)
            // WHEN the microphone is free and the user tries again
            TipsDriver.failNextStarts("")
            mouseClick(named("problemButton"))
            tryVerify(() => named("mic-check-verdict") && named("mic-check-verdict").visible, 5000)
        }

        function test_thePrivacySheetComesFirstAndIsRemembered() {
            // GIVEN a microphone the system has not decided on
            TipsDriver.permissionUndetermined()
            openSheet()
            runCheck(repeated(100, -25), 5)
            // THEN the privacy sheet shows before any capture
            tryVerify(() => named("micPrimeContinue") !== null)
            compare(TipsDriver.recorderStarts, 0)
            wait(250)
            mouseClick(named("micPrimeContinue"))
            // and Continue lets the check run and is stored
            tryVerify(() => named("mic-check-verdict") && named("mic-check-verdict").visible, 5000)
            compare(TipsDriver.storedAcceptance(), "true")
        }
    }
}
