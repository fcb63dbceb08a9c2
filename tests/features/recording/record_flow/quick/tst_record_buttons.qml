import QtQuick
import QtTest
import Corvella.RecordFlow

Item {
    id: window
    width: 300
    height: 300

    property int taps: 0

    RecordFAB {
        id: recordFab
        x: 20; y: 20
        tapAction: () => window.taps += 1
    }
    LiveRecordFAB {
        id: liveFab
        x: 120; y: 20
        status: LiveButtonLook.Recording
        elapsedSeconds: 59
        tapAction: () => window.taps += 10
    }

    TestCase {
        name: "RecordButtons"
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

        function init() {
            window.taps = 0
            liveFab.status = LiveButtonLook.Recording
            liveFab.elapsedSeconds = 59
            liveFab.reducedMotion = false
            liveFab.progress = undefined
        }

        function test_recordButtonRunsItsAction() {
            compare(recordFab.Accessible.name, "Record")
            mouseClick(recordFab)
            compare(window.taps, 1)
        }

        function test_liveButtonOpensTheRecorder() {
            mouseClick(liveFab)
            compare(window.taps, 10)
        }

        function test_elapsedTime_data() {
            return [
                { tag: "59 s", seconds: 59, text: "00:59", size: 12 },
                { tag: "a minute", seconds: 60, text: "01:00", size: 12 },
                { tag: "an hour", seconds: 3600, text: "1:00:00", size: 10.5 },
            ]
        }
        function test_elapsedTime(data) {
            liveFab.elapsedSeconds = data.seconds
            const label = findNamed(liveFab, "elapsedText")
            compare(label.text, data.text)
            compare(label.font.pointSize, data.size)
            compare(liveFab.Accessible.name, "Recording " + data.text + ". Open the recorder")
        }

        function test_reducedMotionHoldsTheDotSteady() {
            liveFab.reducedMotion = true
            const dot = findNamed(liveFab, "recordingDot")
            for (let i = 0; i < 5; ++i) {
                wait(120)
                compare(dot.opacity, 1)
            }
        }

        function test_theDotPulsesWhileRecording() {
            const dot = findNamed(liveFab, "recordingDot")
            let lowest = 1
            for (let i = 0; i < 20; ++i) {
                wait(100)
                lowest = Math.min(lowest, dot.opacity)
            }
            verify(lowest < 0.95, "the dot stayed at " + lowest)
        }

        function test_statusNamesAndColours_data() {
            return [
                { tag: "paused", status: LiveButtonLook.Paused, name: "Paused 00:59. Open the recorder", colour: "#2f4760" },
                { tag: "processing", status: LiveButtonLook.Processing, name: "Processing.... Open the recorder", colour: "#1a7278" },
                { tag: "attention", status: LiveButtonLook.Attention, name: "Needs attention. Open the recorder", colour: "#172839" },
                { tag: "done", status: LiveButtonLook.Done, name: "Note created!. Open the recorder", colour: "#047857" },
            ]
        }
        function test_statusNamesAndColours(data) {
            liveFab.status = data.status
            compare(liveFab.Accessible.name, data.name)
            // The colour moves over 250 ms.
            tryVerify(() => Qt.colorEqual(findNamed(liveFab, "liveDisc").color, data.colour), 1000)
        }
    }
}
