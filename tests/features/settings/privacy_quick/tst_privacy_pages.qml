import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Settings
import Corvella.Widgets
import PrivacyPagesTest

// The app lock and passkeys pages as a person uses them: a lock whose passcode check the test answers, and
// passkeys kept by the stand-in backend, made with a security key in software.
Item {
    id: window
    width: 900
    height: 800

    SnackBarHost { id: bars; anchors.fill: parent; z: 10; reducedMotion: true }

    Component { id: lockPage; AppLockScreen { anchors.fill: parent } }
    Component { id: dataPage; DataScreen { anchors.fill: parent } }
    Component { id: passkeysPage; PasskeysScreen { anchors.fill: parent } }

    TestCase {
        name: "PrivacyPages"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function snackText() {
            return bars.bar !== null ? bars.bar.message : ""
        }
        // Taps a button of the confirm prompt once it has finished coming in.
        function tapDialogButton(name) {
            let button = null
            tryVerify(() => (button = find(Overlay.overlay, name)) !== null && button.visible)
            tryVerify(() => {
                for (let p = button; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(button)
            tryVerify(() => find(Overlay.overlay, name) === null)
        }
        function init() {
            while (bars.messenger.showing)
                bars.messenger.hideCurrent()
        }

        function initTestCase() {
            // Off, on a computer that can keep a passcode.
            PrivacyPagesDriver.installLock(false, 0, true)
            verify(PrivacyPagesDriver.installPasskeys())
        }

        function test_1_turningTheLockOnAsksAndCancellingLeavesItOff() {
            const page = createTemporaryObject(lockPage, window)
            const toggle = find(page, "appLockSwitch")
            tryVerify(() => toggle.enabled)
            verify(!find(page, "appLockDelays").visible)
            mouseClick(toggle)
            tryCompare(PrivacyPagesDriver, "lockPrompts", 1)
            compare(PrivacyPagesDriver.lastLockReason(), "Unlock Corvella")
            PrivacyPagesDriver.answerLock(false)
            tryVerify(() => !toggle.checked)
            wait(50)
            verify(!page.pageState.lockOn)
            compare(snackText(), "")
        }

        function test_2_theLockOnOffersTheDelaysAndTheDataPageReadsThem() {
            const page = createTemporaryObject(lockPage, window)
            const toggle = find(page, "appLockSwitch")
            tryVerify(() => toggle.enabled)
            // The whole row toggles the switch.
            mouseClick(find(page, "appLockRow"), 60, 20)
            tryCompare(PrivacyPagesDriver, "lockPrompts", 2)
            PrivacyPagesDriver.answerLock(true)
            tryVerify(() => find(page, "appLockDelays").visible)
            verify(toggle.checked)
            const five = find(page, "lockAfter_300")
            waitForRendering(five)
            mouseClick(five)
            // The choices are drawn again from the stored state.
            tryVerify(() => find(page, "lockAfter_300").selected)
            verify(!find(page, "lockAfter_0").selected)
            const data = createTemporaryObject(dataPage, window)
            tryCompare(data.pageState, "appLockValue", "On · After 5 minutes")
        }

        function test_3_aPasskeyIsAddedThenRemovedAfterAsking() {
            const page = createTemporaryObject(passkeysPage, window)
            tryVerify(() => find(page, "passkeysEmpty").visible, 5000)
            const add = find(page, "passkeysAdd")
            mouseClick(add)
            tryCompare(page.pageState, "adding", false, 5000)
            tryCompare(page.pageState, "phase", "list", 5000)
            tryVerify(() => snackText() === "Passkey added", 5000)
            // Time passes: the bar goes before the next message.
            init()
            compare(page.pageState.rows.length, 1)
            const id = page.pageState.rows[0].id
            const remove = find(page, "passkeyDelete")
            waitForRendering(remove)
            mouseClick(remove)
            // Answering no changes nothing.
            tapDialogButton("cancelButton")
            compare(page.pageState.removingId, "")
            compare(page.pageState.rows.length, 1)
            mouseClick(find(page, "passkeyDelete"))
            tapDialogButton("confirmButton")
            tryVerify(() => snackText() === "Passkey removed", 5000)
            tryCompare(page.pageState, "phase", "empty", 5000)
            verify(add.enabled)
            verify(id !== "")
        }

        function test_4_withPasskeysSwitchedOffAnAddSaysSo() {
            const page = createTemporaryObject(passkeysPage, window)
            tryVerify(() => find(page, "passkeysEmpty").visible, 5000)
            verify(PrivacyPagesDriver.setPasskeysOn(false))
            mouseClick(find(page, "passkeysAdd"))
            tryVerify(() => snackText() === "Passkeys aren't available right now. Sign in another way.", 5000)
            // A list that cannot load shows the failure card, with the add button still usable; "Retry" loads it
            // again once passkeys are back.
            page.pageState.reload()
            tryVerify(() => find(page, "passkeysFailed").visible, 5000)
            verify(find(page, "passkeysAdd").enabled)
            verify(PrivacyPagesDriver.setPasskeysOn(true))
            // The failure card is taller than the empty line: until the page lays itself out again the add button
            // still stands where the card now ends, over "Retry", and a click there would add a passkey instead.
            waitForRendering(page)
            mouseClick(find(page, "passkeysRetry"))
            tryVerify(() => find(page, "passkeysEmpty").visible, 5000)
            verify(find(page, "passkeysAdd").enabled)
        }
    }
}
