import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Translate
import TranslateTest

// The translate screen as a person meets it: the empty view under the languages, no Save before a
// conversation exists, the body centred and at most 720 wide from a 600 wide window, the keys taken by the
// body, and holds with the button and with Space (the server answers nowhere, so a sent turn fails).
Item {
    id: window
    width: 1200
    height: 800

    Component {
        id: screenOf
        TranslateScreen { anchors.fill: parent }
    }

    TestCase {
        name: "TranslateScreen"
        when: windowShown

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

        function initTestCase() {
            // The driver loads the environment before any screen reads the app's providers.
            verify(TranslateDriver)
        }

        function openScreen() {
            const screen = createTemporaryObject(screenOf, window)
            verify(screen)
            TranslateDriver.useFakes(screen.model)
            waitForRendering(screen)
            return screen
        }

        function test_emptyConversation() {
            const screen = openScreen()
            verify(findNamed(screen, "translateEmpty").visible)
            verify(!findNamed(screen, "translateList").visible)
            verify(!findNamed(screen, "translateSave").visible)
            verify(!findNamed(screen, "translatePinnedLine").visible)
            verify(!findNamed(screen, "translateFoundLine").visible)
            compare(screen.model.buttonState, "idle")
        }

        function test_bodyWidth_data() {
            return [
                { tag: "narrow", width: 390, body: 390 },
                { tag: "600", width: 600, body: 600 },
                { tag: "wide", width: 1200, body: 720 }
            ]
        }
        function test_bodyWidth(data) {
            window.width = data.width
            const screen = openScreen()
            compare(findNamed(screen, "translateBody").width, data.body)
            window.width = 1200
        }

        function test_bodyTakesTheKeys() {
            const screen = openScreen()
            verify(findNamed(screen, "translateBody").activeFocus)
        }

        function test_voiceToggleAndBanner() {
            const screen = openScreen()
            const toggle = findNamed(screen, "translateVoiceToggle")
            verify(toggle.visible)
            verify(!toggle.on)
            verify(findNamed(screen, "translateVoiceOffHint").visible)
            verify(!findNamed(screen, "translateVoiceBanner").visible)
            mouseClick(toggle)
            tryCompare(screen.model, "voiceOn", true)
            verify(findNamed(screen, "translateVoiceBanner").visible)
            verify(!findNamed(screen, "translateVoiceOffHint").visible)
            mouseClick(findNamed(findNamed(screen, "translateVoiceBanner"), "translateVoiceOff"))
            tryCompare(screen.model, "voiceOn", false)
            verify(!findNamed(screen, "translateVoiceBanner").visible)
        }

        function test_aShortPressAsksToHold() {
            const screen = openScreen()
            const area = findNamed(screen, "translateHoldArea")
            mousePress(area)
            tryCompare(screen.model, "buttonState", "listening")
            // The empty view gives way to the list with only the listening bubble.
            verify(!findNamed(screen, "translateEmpty").visible)
            verify(findNamed(screen, "translateList").visible)
            mouseRelease(area)
            tryCompare(screen.model, "buttonState", "idle")
            verify(findNamed(screen, "translateEmpty").visible)
        }

        function test_aSpaceHoldSendsTheTurn() {
            const screen = openScreen()
            keyPress(Qt.Key_Space)
            tryCompare(screen.model, "buttonState", "listening")
            // Held keys repeat; the hold goes on.
            keyPress(Qt.Key_Space, Qt.NoModifier, -1)
            wait(900)
            compare(screen.model.buttonState, "listening")
            keyRelease(Qt.Key_Space)
            // Sent, then failed against a server that answers nowhere: the button fades while it is sent.
            tryVerify(() => screen.model.buttonState === "busy" || screen.model.buttonState === "idle")
            tryCompare(screen.model, "buttonState", "idle", 15000)
            compare(screen.model.turns.length, 0)
        }

        function test_escapeDropsTheHold() {
            const screen = openScreen()
            keyPress(Qt.Key_Space)
            tryCompare(screen.model, "buttonState", "listening")
            keyPress(Qt.Key_Escape)
            compare(screen.model.buttonState, "idle")
            keyRelease(Qt.Key_Space)
            compare(screen.model.buttonState, "idle")
        }
    }
}
