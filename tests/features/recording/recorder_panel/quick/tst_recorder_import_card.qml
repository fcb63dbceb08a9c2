import QtQuick
import QtTest
import Corvella.Import
import Corvella.RecorderPanel

// What a person does on the recorder's import card, over sample imports: the picker opens the file dialog,
// Close leaves import mode, and Transcribe shows, and reaches the panel, only once a file is ready.
Item {
    id: window
    width: 420
    height: 800

    Component {
        id: panelComponent
        QtObject {
            property int exits: 0
            property int transcribes: 0
            function exitImportMode() { exits++ }
            function pressTranscribe() { transcribes++ }
        }
    }
    Component {
        id: cardComponent
        ImportContent { width: 380 }
    }

    TestCase {
        name: "RecorderImportCard"
        when: windowShown

        function showing(item) {
            for (let node = item; node; node = node.parent) {
                if (!node.visible)
                    return false
            }
            return !!item
        }

        function make(sample) {
            const panel = createTemporaryObject(panelComponent, window)
            const notifier = AudioImportSamples.notifier(sample, true, window)
            const card = createTemporaryObject(cardComponent, window, { controller: panel, notifier: notifier })
            verify(card)
            waitForRendering(card)
            return { panel: panel, card: card, notifier: notifier }
        }

        function test_pickerOpensTheFileDialog() {
            const s = make("idle")
            verify(!showing(findChild(s.card, "importTranscribe")))
            mouseClick(findChild(s.card, "filePickerZone"))
            compare(AudioImportSamples.calls(s.notifier), ["pickFile"])
        }

        function test_transcribeOnlyOnceAFileIsReady_data() {
            return [
                { tag: "ready", sample: "ready", offered: true },
                { tag: "its length still being read", sample: "validating", offered: false },
                { tag: "refused as too large", sample: "tooLarge", offered: false },
            ]
        }
        function test_transcribeOnlyOnceAFileIsReady(data) {
            const s = make(data.sample)
            const transcribe = findChild(s.card, "importTranscribe")
            compare(showing(transcribe), data.offered)
            if (!data.offered)
                return
            mouseClick(transcribe)
            compare(s.panel.transcribes, 1)
            // Close and Transcribe share the row equally.
            compare(findChild(s.card, "importClose").width, transcribe.width)
        }

        function test_closeLeavesImportMode() {
            const s = make("ready")
            mouseClick(findChild(s.card, "importClose"))
            compare(s.panel.exits, 1)
            compare(s.panel.transcribes, 0)
        }
    }
}
