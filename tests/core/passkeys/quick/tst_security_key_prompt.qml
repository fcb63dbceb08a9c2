import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Passkeys
import PasskeysTest

// The security key prompt as a person meets it: "touch your key" with Cancel, the PIN box with Continue, a
// wrong PIN's line, and Escape as Cancel.
Item {
    id: root
    width: 480
    height: 640

    readonly property var support: SecurityKeyPromptSupport

    SecurityKeyPrompt {
        id: prompt
        state: root.support.state
    }

    TestCase {
        name: "SecurityKeyPrompt"
        when: windowShown

        function init() { root.support.reset(); tryVerify(() => !prompt.visible) }

        function find(name) { return findChild(prompt.contentItem, name) }

        function test_cancelWhileWaitingForATouchStopsTheKey() {
            root.support.askTouch()
            tryVerify(() => prompt.opened)
            verify(!find("securityKeyPin").visible)
            verify(!find("securityKeyContinue").visible)
            mouseClick(find("securityKeyCancel"))
            compare(root.support.touchCancels, 1)
            // The authenticator closes the prompt once the key has stopped.
            root.support.close()
            tryVerify(() => !prompt.visible)
        }

        function test_thePinTypedIsHandedOn() {
            root.support.askPin(false, -1)
            tryVerify(() => prompt.opened)
            const field = find("securityKeyPin")
            verify(field.visible)
            verify(!find("securityKeyPinProblem").visible)
            verify(!find("securityKeyContinue").enabled)
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_4); keyClick(Qt.Key_7); keyClick(Qt.Key_1); keyClick(Qt.Key_1)
            verify(find("securityKeyContinue").enabled)
            mouseClick(find("securityKeyContinue"))
            tryCompare(root.support, "answers", ["4711"])
            // The PIN does not stay in the box for the next asking.
            compare(field.text, "")
        }

        function test_returnSubmitsThePin() {
            root.support.askPin(false, -1)
            tryVerify(() => find("securityKeyPin").activeFocus)
            keyClick(Qt.Key_1); keyClick(Qt.Key_2)
            keyClick(Qt.Key_Return)
            tryCompare(root.support, "answers", ["12"])
        }

        function test_aWrongPinSaysHowManyTriesAreLeft() {
            root.support.askPin(true, 3)
            tryVerify(() => prompt.opened)
            const line = find("securityKeyPinProblem")
            verify(line.visible)
            verify(line.text.indexOf("3") >= 0)
        }

        function test_escapeCancelsThePin() {
            root.support.askPin(false, -1)
            tryVerify(() => prompt.opened)
            keyClick(Qt.Key_Escape)
            tryCompare(root.support, "answers", ["(cancelled)"])
            tryVerify(() => !prompt.visible)
        }

        // The key may refuse before the prompt has finished fading in: the prompt closes all the same.
        function test_aPromptClosedWhileOpeningCloses() {
            root.support.askTouch()
            verify(prompt.visible && !prompt.opened)
            root.support.close()
            tryVerify(() => !prompt.visible)
        }

        function test_cancelButtonCancelsThePin() {
            root.support.askPin(false, -1)
            tryVerify(() => prompt.opened)
            mouseClick(find("securityKeyCancel"))
            tryCompare(root.support, "answers", ["(cancelled)"])
            tryVerify(() => !prompt.visible)
        }
    }
}
