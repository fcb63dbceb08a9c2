import QtQuick
import QtTest
import Corvella.AppLock
import AppLockTest

// What a person sees and can do at the app lock: a locked start prompts once by itself, Unlock is inert while
// the prompt is up, the right answer opens the app, and another app in front only covers it.
// The window's content: a test case does not show what it holds.
Item {
    id: window
    width: 800
    height: 600

    TestCase {
        id: testCase
        name: "AppLockGate"
        when: windowShown

        Component {
            id: gateComponent
            AppLockGate {
                objectName: "AppLockGate"
                width: 800
                height: 600
                Rectangle {
                    objectName: "secretPage"
                    anchors.fill: parent
                }
            }
        }

        function initTestCase() {
            verify(AppLockSupport.install(testCase))
        }

        function test_lockedStartPromptsOnceAndUnlocks() {
            const gate = createTemporaryObject(gateComponent, window)
            // GIVEN a lock that is on, a cold start opens locked and prompts once by itself
            tryVerify(() => findChild(gate, "appLockView") !== null && findChild(gate, "appLockView").visible)
            const lockView = findChild(gate, "appLockView")
            compare(findChild(gate, "appLockTitle").text, "Corvella is locked")
            tryCompare(AppLockSupport, "prompts", 1)
            compare(AppLockSupport.lastReason(), "Unlock Corvella")
            // WHEN the person clicks Unlock while the prompt is up, THEN nothing more happens
            const unlock = findChild(gate, "appLockUnlockButton")
            verify(!unlock.enabled)
            mouseClick(unlock)
            wait(20)
            compare(AppLockSupport.prompts, 1)
            // WHEN the check succeeds, THEN the app opens
            AppLockSupport.answer(true)
            tryVerify(() => !lockView.visible)
            verify(findChild(gate, "AppLockGateContent").enabled)

            // WHEN another app comes in front, THEN only the cover shows; coming back removes it without a lock
            // (the cover is made only when it is first to show)
            verify(findChild(gate, "appPrivacyCover") === null)
            AppLockSupport.setLifecycle("inactive")
            const cover = findChild(gate, "appPrivacyCover")
            verify(cover !== null)
            verify(cover.visible)
            AppLockSupport.setLifecycle("resumed")
            verify(!cover.visible)
            verify(!lockView.visible)

            // WHEN the window is minimised and restored with a delay of 0, THEN it locks and prompts once more
            AppLockSupport.setLifecycle("hidden")
            verify(cover.visible)
            AppLockSupport.setLifecycle("resumed")
            verify(lockView.visible)
            verify(!cover.visible)
            verify(!findChild(gate, "AppLockGateContent").enabled)
            tryCompare(AppLockSupport, "prompts", 2)
            // WHEN that prompt is cancelled, THEN the app stays locked and Unlock asks again
            AppLockSupport.answer(false)
            tryVerify(() => unlock.enabled)
            verify(lockView.visible)
            // AND its texts follow the app's language
            AppLockSupport.useLanguage("my")
            compare(findChild(gate, "appLockTitle").text, "Corvella ကို သော့ခတ်ထားပါတယ်")
            compare(unlock.text, "သော့ဖွင့်မယ်")
            AppLockSupport.useLanguage("en")
            mouseClick(unlock)
            tryCompare(AppLockSupport, "prompts", 3)
            compare(AppLockSupport.lastReason(), "Unlock Corvella")
            AppLockSupport.answer(true)
            tryVerify(() => !lockView.visible)
        }

        function test_passcodePromptTakesTypedEntry() {
            const gate = createTemporaryObject(gateComponent, window)
            // GIVEN the check asks for the passcode (the prompt is made only when it first opens)
            verify(findChild(gate, "passcodePrompt") === null)
            AppLockSupport.openPrompt(testCase, false)
            const card = findChild(gate, "passcodePrompt")
            verify(card !== null)
            verify(card.visible)
            compare(findChild(gate, "passcodePromptTitle").text, "Enter your passcode")
            const field = findChild(gate, "passcodeField")
            compare(field.echoMode, TextInput.Password)
            // WHEN the person types it and presses Return
            tryVerify(() => field.activeFocus)
            for (const key of [Qt.Key_R, Qt.Key_I, Qt.Key_V, Qt.Key_E, Qt.Key_R, Qt.Key_S])
                keyClick(key)
            keyClick(Qt.Key_Return)
            // THEN the check gets it and the field is empty again
            tryVerify(() => AppLockSupport.answered())
            compare(AppLockSupport.lastEntry(), "rivers")
            compare(field.text, "")
            // WHEN it was wrong, THEN the prompt stays with a line saying so, and Cancel gives up
            AppLockSupport.openPrompt(testCase, true)
            compare(findChild(gate, "passcodePromptNote").text, "Wrong passcode. Try again.")
            mouseClick(findChild(gate, "passcodeCancelButton"))
            tryVerify(() => AppLockSupport.answered())
            compare(AppLockSupport.lastEntry(), "(cancelled)")
            AppLockSupport.closePrompt(testCase)
            verify(!card.visible)
        }
    }
}
