import QtQuick
import QtQuick.Controls
import QtTest
import HostTest
import Corvella.Dictation
import Corvella.Widgets

// The dictation page as a person uses it, with the host program standing in: the strip, the switch, the
// microphone test, the key clashes, the output chips and the two-column layout.
Item {
    id: window
    width: 1400
    height: 900

    Component {
        id: screenComponent
        DictationScreen {
            anchors.fill: parent
            historyColumn: Component { Rectangle { objectName: "history"; implicitHeight: 300 } }
            vocabularyCard: Component { Rectangle { objectName: "vocabulary"; implicitHeight: 200 } }
        }
    }
    Component {
        id: fullControls
        DictationOutputControls { width: 600; compact: false }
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
    function findAll(item, name, out) {
        if (item.objectName === name && item.visible)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, out)
        return out
    }

    TestCase {
        name: "DictationScreen"
        when: windowShown

        function initTestCase() {
            HostDriver.runBridge()
        }

        function init() {
            HostDriver.setSetting("dictationOn", false)
            HostDriver.setSetting("dictationAllowed", true)
            HostDriver.setSetting("inputMonitoring", true)
            HostDriver.setSetting("postEvents", true)
            HostDriver.setSetting("mic", "granted")
            HostDriver.setSetting("dictationKey", "fn")
            HostDriver.setSetting("dictationClashes", null)
            HostDriver.answerShell("setDictation", undefined)
            HostDriver.answerShell("dictationClash", undefined)
            HostDriver.clearCalls()
        }

        function openScreen() {
            const screen = createTemporaryObject(screenComponent, window)
            tryCompare(screen.model, "hasStatus", true)
            return screen
        }

        function test_stripSwitchAndMicTest() {
            const screen = createTemporaryObject(screenComponent, window)
            compare(findNamed(screen, "stripTitle").text, "Checking…")
            tryCompare(findNamed(screen, "stripTitle"), "text", "Dictation is off")
            // WHEN the user switches dictation on and the host says it watches the key
            HostDriver.answerShell("setDictation", true)
            HostDriver.setSetting("dictationOn", true)
            const toggle = findNamed(screen, "dictationSwitch")
            mouseClick(toggle)
            verify(toggle.checked)
            tryVerify(() => HostDriver.shellCount("setDictation") === 1)
            compare(HostDriver.shellArguments("setDictation")[0].on, true)
            // THEN it shows what the re-read reports
            tryCompare(findNamed(screen, "stripTitle"), "text", "Ready · hold fn in any app")
            verify(toggle.enabled)
            verify(toggle.checked)
            // The mic test shows the host's levels and returns after its -1.
            const test = findNamed(screen, "testMic")
            mouseClick(test)
            tryVerify(() => HostDriver.shellCount("testMic") === 1)
            compare(HostDriver.shellArguments("testMic")[0].on, true)
            for (const level of [0.2, 0.5, 0.7])
                HostDriver.call("corvella/mac_shell", "micLevel", { level: level })
            tryVerify(() => findNamed(screen, "levelWave") !== null)
            compare(test.text, "Listening…")
            tryCompare(findNamed(screen, "levelWave"), "level", 0.7)
            HostDriver.call("corvella/mac_shell", "micLevel", { level: -1 })
            tryCompare(test, "text", "Test mic")
        }

        function test_leavingMidTestStopsIt() {
            const screen = openScreen()
            HostDriver.call("corvella/mac_shell", "micLevel", { level: 0.4 })
            tryCompare(findNamed(screen, "testMic"), "text", "Listening…")
            screen.destroy()
            tryVerify(() => HostDriver.shellCount("testMic") === 1)
            compare(HostDriver.shellArguments("testMic")[0].on, false)
            HostDriver.call("corvella/mac_shell", "micLevel", { level: -1 })
        }

        function test_clashCardFromTheHost() {
            const screen = openScreen()
            verify(findNamed(screen, "dictationClashCard") === null)
            // GIVEN the host finds a clash and says so
            HostDriver.setSetting("dictationClashes", [{ id: "t", kind: "app", weight: "clash", app: "Talky" }])
            HostDriver.call("corvella/mac_shell", "dictationClashes")
            tryVerify(() => findNamed(screen, "dictationClashCard") !== null)
            // WHEN "Use Right Alt" is pressed
            const use = findNamed(screen, "clashButton_useKey")
            compare(use.text, "Use Right Alt")
            const reads = HostDriver.shellCount("macSettings")
            mouseClick(use)
            tryVerify(() => HostDriver.shellCount("setMacSetting") === 1)
            const sent = HostDriver.shellArguments("setMacSetting")[0]
            compare(sent.key, "dictationKey")
            compare(sent.on, true)
            compare(sent.value, "rightOption")
            tryVerify(() => HostDriver.shellCount("macSettings") > reads)
            // WHEN "Keep both" is pressed and the host remembers it
            HostDriver.answerShell("dictationClash", null)
            HostDriver.setSetting("dictationClashes", [{ id: "t", kind: "app", weight: "clash", app: "Talky", kept: true }])
            mouseClick(findNamed(screen, "clashButton_keep"))
            tryVerify(() => HostDriver.shellCount("dictationClash") === 1)
            compare(HostDriver.shellArguments("dictationClash")[0].action, "keep")
            // THEN the row reads "Kept both" with "Undo"
            tryVerify(() => findNamed(screen, "clashKept") !== null)
            compare(findNamed(screen, "clashKept").text, "Kept both")
            verify(findNamed(screen, "clashButton_undo") !== null)
            verify(findNamed(screen, "clashButton_keep") === null)
        }

        function test_layout_data() {
            return [
                { tag: "1179 wide: the card first", width: 1179, twoColumns: false },
                { tag: "1180 wide: side by side", width: 1180, twoColumns: true },
            ]
        }
        function test_layout(data) {
            window.width = data.width
            const screen = openScreen()
            const history = findNamed(screen, "historySlot")
            const vocabulary = findNamed(screen, "vocabularySlot")
            compare(screen.twoColumns, data.twoColumns)
            if (data.twoColumns) {
                compare(vocabulary.width, 360)
                compare(history.y, vocabulary.y)
                compare(history.x + history.width + 24, vocabulary.x)
            } else {
                compare(vocabulary.y, 0)
                compare(history.y, vocabulary.height + 24)
                compare(history.width, vocabulary.width)
            }
            window.width = 1400
        }

        function test_outputChips() {
            const screen = openScreen()
            const output = findNamed(screen, "dictationOutputControls").output
            output.setLanguage("ORIGINAL")
            output.setStyle(0)
            const language = findNamed(screen, "languageChip")
            const style = findNamed(screen, "styleChip")
            compare(findNamed(language, "chipText").text, "Write in: As spoken")
            compare(findNamed(style, "chipText").text, "Style: As spoken")
            verify(!language.highlighted)
            verify(!style.highlighted)
            // Dismissing the picker changes nothing.
            mouseClick(language)
            let field = null
            tryVerify(() => (field = findNamed(window.Window.contentItem, "languageSearch")) !== null)
            wait(250)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findNamed(window.Window.contentItem, "languageSearch") === null)
            compare(output.languageCode, "ORIGINAL")
            // Choosing Japanese highlights the language chip only.
            mouseClick(language)
            tryVerify(() => (field = findNamed(window.Window.contentItem, "languageSearch")) !== null)
            wait(250)
            field.forceActiveFocus()
            for (const c of "japanese")
                keyClick(c)
            const list = findNamed(window.Window.contentItem, "languageList")
            tryVerify(() => window.findAll(list, "languageTile", []).length === 1)
            mouseClick(window.findAll(list, "languageTile", [])[0])
            tryCompare(output, "languageCode", "JAPANESE")
            compare(findNamed(language, "chipText").text, "Write in: Japanese")
            verify(language.highlighted)
            verify(!style.highlighted)
            // Formal from the style menu.
            mouseClick(style)
            let formal = null
            tryVerify(() => (formal = findNamed(window.Window.contentItem, "styleItem1")) !== null)
            mouseClick(formal)
            tryCompare(output, "styleIndex", 1)
            verify(style.highlighted)
            compare(findNamed(style, "chipText").text, "Style: Formal")
            output.setLanguage("ORIGINAL")
            output.setStyle(0)
        }

        function test_fullFormSelectsOneStyle() {
            const controls = createTemporaryObject(fullControls, window)
            for (let pick = 0; pick < 5; ++pick) {
                mouseClick(findNamed(controls, "styleChoice" + pick))
                let selected = 0
                for (let i = 0; i < 5; ++i)
                    selected += findNamed(controls, "styleChoice" + i).selected ? 1 : 0
                compare(selected, 1)
                verify(findNamed(controls, "styleChoice" + pick).selected)
            }
            controls.output.setStyle(0)
        }
    }
}
