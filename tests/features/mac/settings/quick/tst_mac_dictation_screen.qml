import QtQuick
import QtQuick.Controls
import QtTest
import HostTest
import Corvella.MacSettings

// The Dictation pane as a person uses it, with the host program standing in: the two forms, the switch that
// waits for the host, recording a shortcut and the permission rows.
Item {
    id: window
    width: 900
    height: 1400

    Component {
        id: screenComponent
        MacDictationScreen { anchors.fill: parent }
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findNamed(kids[i], name)
            if (hit)
                return hit
        }
        if (item.contentItem && item.contentItem !== item)
            return findNamed(item.contentItem, name)
        return null
    }
    function switchIn(screen, rowName) {
        return findNamed(findNamed(screen, rowName), "settingSwitch")
    }

    TestCase {
        name: "MacDictationScreen"
        when: windowShown

        function init() {
            HostDriver.answerSettingsWithNull(false)
            HostDriver.setSetting("dictationMode", "copy")
            HostDriver.setSetting("dictationOn", false)
            HostDriver.setSetting("dictationShortcut", "⌃⌥Space")
            HostDriver.setSetting("dictationKey", "fn")
            HostDriver.setSetting("mic", "undetermined")
            HostDriver.setSetting("inputMonitoring", false)
            HostDriver.setSetting("postEvents", true)
            HostDriver.answerShell("setDictation", undefined)
            HostDriver.answerShell("recordDictationShortcut", undefined)
            HostDriver.answerShell("requestMic", undefined)
            HostDriver.clearCalls()
        }

        function test_beforeTheFirstAnswer() {
            HostDriver.answerSettingsWithNull(true)
            const screen = createTemporaryObject(screenComponent, window)
            tryVerify(() => HostDriver.shellCount("macSettings") === 1)
            verify(findNamed(screen, "shortcutRow") !== null)
            compare(findNamed(screen, "shortcutCapText").text, "Ctrl+Alt+Space")
            verify(!findNamed(screen, "shortcutButton").enabled)
            verify(findNamed(screen, "shortcutUseDefault") === null)
            verify(!switchIn(screen, "dictationOnSwitch").enabled)
            verify(!switchIn(screen, "dictationOnSwitch").checked)
            verify(findNamed(screen, "inputMonitoringRow") === null)
            compare(findNamed(findNamed(screen, "micRow"), "permissionAction").text, "Allow")
        }

        function test_theTypingForm() {
            HostDriver.setSetting("dictationMode", "type")
            HostDriver.setSetting("dictationKey", "leftOption")
            const screen = createTemporaryObject(screenComponent, window)
            tryVerify(() => findNamed(screen, "keyChoice") !== null)
            verify(findNamed(screen, "shortcutRow") === null)
            compare(findNamed(screen, "choiceBox").displayText, "fn (Globe)")
            verify(findNamed(screen, "inputMonitoringRow") !== null)
            verify(findNamed(findNamed(screen, "accessibilityRow"), "permissionAllowed") !== null)
        }

        function test_theSwitchWaitsForTheHost() {
            HostDriver.answerShell("setDictation", false)
            const screen = createTemporaryObject(screenComponent, window)
            const toggle = switchIn(screen, "dictationOnSwitch")
            tryVerify(() => toggle.enabled)
            mouseClick(toggle)
            tryVerify(() => HostDriver.shellCount("setDictation") === 1)
            // The host refused to start: after its answer the switch is still off.
            tryVerify(() => HostDriver.shellCount("macSettings") === 2)
            tryVerify(() => toggle.enabled)
            verify(!toggle.checked)
        }

        function test_aTakenShortcutShowsItsMessage() {
            HostDriver.answerShell("recordDictationShortcut", { error: "taken", symbol: "⌃K" })
            const screen = createTemporaryObject(screenComponent, window)
            const change = findNamed(screen, "shortcutButton")
            tryVerify(() => change.enabled)
            mouseClick(change)
            tryCompare(findNamed(screen, "shortcutLine"), "text", "⌃K is used by another app. Try another one.")
            compare(findNamed(screen, "shortcutLine").color, Qt.color("#EF4444"))
        }

        function test_recordingShowsPressKeysAndCancels() {
            HostDriver.answerShell("recordDictationShortcut", null)
            HostDriver.setSetting("dictationShortcut", "⌃⌥D")
            const screen = createTemporaryObject(screenComponent, window)
            tryVerify(() => findNamed(screen, "shortcutUseDefault") !== null)
            compare(findNamed(screen, "shortcutUseDefault").text, "Use Ctrl+Alt+Space")
            screen.model.recordShortcut()
            compare(findNamed(screen, "shortcutCapText").text, "Press keys…")
            compare(findNamed(screen, "shortcutLine").text, "Press Ctrl or Alt with a key. Esc cancels.")
            verify(findNamed(screen, "shortcutUseDefault") === null)
            const button = findNamed(screen, "shortcutButton")
            compare(button.text, "Cancel")
            // Pressed before the host's answer arrives (the stand-in answers at once).
            button.pressAction()
            tryVerify(() => HostDriver.shellCount("cancelDictationShortcut") === 1)
            tryCompare(findNamed(screen, "shortcutCapText"), "text", "⌃⌥D")
            compare(findNamed(screen, "shortcutLine").text, "Press to start, press again to finish.")
        }

        function test_theMicrophoneRow() {
            HostDriver.answerShell("requestMic", true)
            const screen = createTemporaryObject(screenComponent, window)
            const mic = findNamed(screen, "micRow")
            tryVerify(() => findNamed(mic, "permissionAction") !== null && findNamed(mic, "permissionAction").enabled)
            HostDriver.setSetting("mic", "granted")
            mouseClick(findNamed(mic, "permissionAction"))
            tryVerify(() => findNamed(mic, "permissionAllowed") !== null)
            compare(HostDriver.shellCount("requestMic"), 1)
        }
    }
}
