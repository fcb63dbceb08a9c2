import QtQuick
import QtTest
import Corvella.Chat

// The composer as a person uses it: Return sends unless busy, Shift+Return breaks the line, Stop while an answer
// streams, the tap mode's one button; and the tools row's language switch with the default switches.
Item {
    id: root
    width: 420
    height: 400

    property int sends: 0
    property int stops: 0
    property int taps: 0

    Component {
        id: composerComponent
        ChatComposer {
            width: 400
            hint: "Ask about your notes..."
            onSendRequested: root.sends++
            onStopRequested: root.stops++
            onTapped: root.taps++
        }
    }
    Component { id: toolsComponent; ChatToolsRow { width: 400 } }

    TestCase {
        name: "ChatComposer"
        when: windowShown

        function init() {
            root.sends = 0
            root.stops = 0
            root.taps = 0
        }

        function typeInto(composer, text) {
            const input = findChild(composer, "chatComposerInput")
            input.forceActiveFocus()
            input.text = text
            input.cursorPosition = text.length
            return input
        }

        function test_returnSendsUnlessBusy_data() {
            return [
                { tag: "idle with text", busy: false, text: "When is it due?", sends: 1 },
                { tag: "idle with blank text still asks the caller", busy: false, text: "   ", sends: 1 },
                { tag: "busy", busy: true, text: "When is it due?", sends: 0 },
            ]
        }
        function test_returnSendsUnlessBusy(data) {
            const composer = createTemporaryObject(composerComponent, root, { busy: data.busy })
            typeInto(composer, data.text)
            keyClick(Qt.Key_Return)
            compare(root.sends, data.sends)
            compare(findChild(composer, "chatSendButton").enabled, data.text.trim() !== "" && !data.busy)
        }

        function test_shiftReturnBreaksTheLine() {
            const composer = createTemporaryObject(composerComponent, root)
            const input = typeInto(composer, "first")
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(root.sends, 0)
            compare(input.text, "first\n")
        }

        function test_streamingTurnsSendIntoStop() {
            const composer = createTemporaryObject(composerComponent, root, { streaming: true, busy: true })
            const stop = findChild(composer, "chatStopButton")
            verify(stop && stop.enabled)
            mouseClick(stop)
            compare(root.stops, 1)
            compare(root.sends, 0)
        }

        function test_tapModeIsOneButton() {
            const composer = createTemporaryObject(composerComponent, root, { tapToOpen: true })
            const target = findChild(composer, "chatComposerTapTarget")
            verify(target.visible)
            compare(target.Accessible.name, "Ask about your notes...")
            mouseClick(composer)
            compare(root.taps, 1)
            verify(!findChild(composer, "chatSendButton").enabled)
            compare(root.sends, 0)
            // Asking by voice is off unless the remote switch offers it.
            verify(!findChild(composer, "chatMicButton").visible)
        }

        function test_theLanguageSwitchToggles() {
            const row = createTemporaryObject(toolsComponent, root)
            verify(row.hasChips)
            const burmese = findChild(row, "chatBurmeseChip")
            verify(burmese.visible)
            compare(burmese.Accessible.name, "Reply in Burmese")
            const before = burmese.selected
            mouseClick(burmese)
            compare(burmese.selected, !before)
            mouseClick(burmese)
            compare(burmese.selected, before)
            // No tool is switched on remotely by default: no caption either.
            verify(!findChild(row, "chatToolsCaption").visible)
        }
    }
}
