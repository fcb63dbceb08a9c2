import QtQuick
import QtTest
import Corvella.RecordFlow
import RecordButtonTest

Item {
    id: window
    width: 300
    height: 300

    property int panelOpens: 0

    Loader {
        id: loader
        active: false
        sourceComponent: RecordButton {
            x: 40; y: 40
            openPanel: () => window.panelOpens += 1
        }
    }

    TestCase {
        name: "RecordButton"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(name) { return findNamed(loader.item, name) }

        function initTestCase() {
            // The driver puts its doubles in place before the button reads the app's state.
            RecordButtonDriver.reset()
            loader.active = true
            tryVerify(() => loader.item !== null)
        }
        function init() {
            RecordButtonDriver.reset()
            window.panelOpens = 0
        }

        function test_idleShowsTheRecordButton() {
            verify(named("recordFab").visible)
            verify(!named("liveRecordFab").visible)
        }

        function test_whatRunsShowsTheLiveButton_data() {
            return [
                { tag: "recording", set: () => RecordButtonDriver.setRecording(1, 61, false), status: LiveButtonLook.Recording, name: "Recording 01:01. Open the recorder" },
                { tag: "paused", set: () => RecordButtonDriver.setRecording(2, 61, false), status: LiveButtonLook.Paused, name: "Paused 01:01. Open the recorder" },
                { tag: "stalled", set: () => RecordButtonDriver.setRecording(1, 61, true), status: LiveButtonLook.Attention, name: "Needs attention. Open the recorder" },
                { tag: "transcription error", set: () => { RecordButtonDriver.setRecording(1, 61, false); RecordButtonDriver.setTranscription(4, 0, 0) }, status: LiveButtonLook.Attention, name: "Needs attention. Open the recorder" },
                { tag: "import uploading", set: () => RecordButtonDriver.setImport(4, 40), status: LiveButtonLook.Processing, name: "Processing.... Open the recorder" },
                { tag: "import completed", set: () => RecordButtonDriver.setImport(6, -1), status: LiveButtonLook.Done, name: "Note created!. Open the recorder" },
            ]
        }
        function test_whatRunsShowsTheLiveButton(data) {
            data.set()
            const live = named("liveRecordFab")
            tryVerify(() => live.visible)
            verify(!named("recordFab").visible)
            compare(live.status, data.status)
            compare(live.Accessible.name, data.name)
            mouseClick(live)
            compare(window.panelOpens, 1)
        }

        function test_progressFollowsTheImportThenTheTranscription() {
            RecordButtonDriver.setImport(4, 40)
            const live = named("liveRecordFab")
            tryCompare(live, "progress", 0.4)
            RecordButtonDriver.setTranscription(1, 1, 2)
            tryCompare(live, "progress", 0.475)
            RecordButtonDriver.setTranscription(2, 0, 0)
            tryVerify(() => live.progress === undefined)
        }

        function test_reducedMotionReachesTheButton() {
            RecordButtonDriver.setRecording(1, 5, false)
            RecordButtonDriver.setReducedMotion(true)
            const dot = named("recordingDot")
            for (let i = 0; i < 4; ++i) {
                wait(120)
                compare(dot.opacity, 1)
            }
        }
    }
}
