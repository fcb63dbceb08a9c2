import QtQuick
import QtTest
import Corvella.NotePlayerBar

// What a person does with the context row under the full bar: transcribe, choose the mode, back up, open the
// removal explanation, and cancel a running transcription.
Item {
    id: window
    width: 420
    height: 700

    // Stands in for the bar's row model: the same properties, and a record of what was asked of it.
    QtObject {
        id: fakeRow
        property string rowKey: "pre"
        property string errorText: ""
        property string transcribeLabel: "Transcribe this recording"
        property bool summaryMode: false
        property bool showsModeSelector: true
        property var modeOptions: ["Simple", "Summary"]
        property string modeHint: "Everyday notes"
        property bool showsSaveStrip: false
        property string saveLabel: ""
        property real saveProgress: -1
        property string audioLine: "onlyHere"
        property string audioLineText: "On this Mac only"
        property string compactAudioLine: "onlyHere"
        property int stepIndex: 1
        property string statusLabel: "Transcribing..."
        property var railSteps: ["Upload", "Transcript", "Refine"]
        property real railFraction: 0.4
        property string railTrailing: "~2 min remaining"
        property string elapsedLabel: "1:05"
        property bool showsNotifyHint: false
        property string notifyHintComponent: ""
        property var modes: []
        property int backUps: 0
        function chooseMode(index) { modes.push(index) }
        function backUp() { backUps++ }
        function removedTitle(kept) { return kept ? "Removed from the cloud · still on this Mac" : "Audio removed" }
        function removedText(kept) { return "removed text" }
    }

    ContextRow {
        id: row
        width: 400
        row: fakeRow
        reducedMotion: true
        property int transcribes: 0
        property int cancels: 0
        property int removedTaps: 0
        onTranscribePressed: transcribes++
        onCancelPressed: cancels++
        onRemovedTapped: removedTaps++
    }

    Component {
        id: removedDialog
        AudioRemovedDialog { }
    }
    Component {
        id: oneAtATime
        OneAtATimeDialog { }
    }

    TestCase {
        name: "ContextRow"
        when: windowShown

        function init() {
            fakeRow.rowKey = "pre"
            fakeRow.audioLine = "onlyHere"
            fakeRow.audioLineText = "On this Mac only"
            fakeRow.showsModeSelector = true
            fakeRow.errorText = ""
            fakeRow.modes = []
            fakeRow.backUps = 0
            row.transcribes = 0
            row.cancels = 0
            row.removedTaps = 0
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const inContent = findNamed(item.contentItem, name)
                if (inContent)
                    return inContent
            }
            return null
        }
        function named(name) {
            const found = findNamed(row, name)
            verify(found !== null, "no item named " + name)
            return found
        }
        function visibleNamed(name) {
            const found = findNamed(row, name)
            return found !== null && found.visible
        }

        function test_states_data() {
            return [
                { tag: "pre", key: "pre", shown: "preRow", hidden: ["workingRow", "playerOnlyRow"] },
                { tag: "pre-error", key: "pre-error", shown: "preErrorRow", hidden: ["workingRow", "playerOnlyRow"] },
                { tag: "working", key: "working", shown: "workingRow", hidden: ["transcribeButton", "playerOnlyRow"] },
                { tag: "player-only", key: "player-only", shown: "playerOnlyRow", hidden: ["transcribeButton", "workingRow"] },
            ]
        }
        function test_states(data) {
            fakeRow.rowKey = data.key
            tryVerify(() => findNamed(row, data.shown) !== null)
            for (const name of data.hidden)
                compare(findNamed(row, name), null, name)
        }

        function test_transcribeButtonAsks() {
            const button = named("transcribeButton")
            mouseClick(button)
            compare(row.transcribes, 1)
            compare(button.text, "Transcribe this recording")
        }

        function test_errorShownAboveTheButton() {
            fakeRow.rowKey = "pre-error"
            fakeRow.errorText = "No connection"
            tryVerify(() => visibleNamed("transcribeErrorText"))
            compare(named("transcribeErrorText").text, "No connection")
        }

        function test_modeChoice_data() {
            return [
                { tag: "summary", x: 0.75, index: 1 },
                { tag: "simple", x: 0.25, index: 0 },
            ]
        }
        function test_modeChoice(data) {
            const toggle = named("modeToggle")
            verify(toggle.width <= 280)
            mouseClick(toggle, toggle.width * data.x, toggle.height / 2)
            compare(fakeRow.modes, [data.index])
        }

        function test_noSelectorForShortRecordings() {
            fakeRow.showsModeSelector = false
            verify(!named("tierSelector").visible)
        }

        function test_backUpOnlyWhenOnlyHere_data() {
            return [
                { tag: "only here", line: "onlyHere", shown: true },
                { tag: "saved", line: "saved", shown: false },
                { tag: "backing up", line: "backingUp", shown: false },
                { tag: "removed", line: "removed", shown: false },
            ]
        }
        function test_backUpOnlyWhenOnlyHere(data) {
            fakeRow.audioLine = data.line
            const button = named("backUpButton")
            compare(button.visible, data.shown)
            if (data.shown) {
                mouseClick(button)
                compare(fakeRow.backUps, 1)
            }
        }

        function test_removedLineExplains() {
            fakeRow.audioLine = "removed"
            fakeRow.audioLineText = "Removed from the cloud · still on this Mac"
            const text = named("audioWhereText")
            mouseClick(text)
            compare(row.removedTaps, 1)
        }

        function test_workingRowCancels() {
            fakeRow.rowKey = "working"
            tryVerify(() => findNamed(row, "cancelTranscriptionButton") !== null)
            compare(named("elapsedLabel").text, "1:05")
            compare(named("workingRail").trailing, "~2 min remaining")
            mouseClick(named("cancelTranscriptionButton"))
            compare(row.cancels, 1)
        }

        function test_removedDialogTexts_data() {
            return [
                { tag: "kept here", kept: true, title: "Removed from the cloud · still on this Mac" },
                { tag: "gone", kept: false, title: "Audio removed" },
            ]
        }
        function test_removedDialogTexts(data) {
            const dialog = createTemporaryObject(removedDialog, window, { row: fakeRow, keptHere: data.kept })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.title)
            const close = findNamed(dialog.contentItem, "closeRemovedButton")
            verify(close !== null)
            mouseClick(close)
            tryCompare(dialog, "visible", false)
        }

        function test_oneAtATime() {
            const dialog = createTemporaryObject(oneAtATime, window)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "One at a time")
            mouseClick(findNamed(dialog.contentItem, "tryLaterButton"))
            tryCompare(dialog, "visible", false)
        }
    }
}
