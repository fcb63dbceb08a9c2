import QtQuick
import QtTest
import Corvella.RecordingStrip
import StripTest

Item {
    id: window
    width: 800
    height: 600

    RecordingStripHost {
        id: host
        Rectangle { objectName: "page"; anchors.fill: parent; color: "white" }
    }

    TestCase {
        name: "RecordingStripHost"
        when: windowShown

        function init() {
            StripDriver.signIn()
            StripDriver.go("/")
            StripDriver.stop()
        }

        function test_returnTakesTheUserBackToTheRecorder() {
            // GIVEN a recording that runs while settings lie over the shell
            StripDriver.record(425)
            verify(!host.stripShown)
            StripDriver.push("/settings")
            tryCompare(host, "stripShown", true)
            compare(findChild(host, "stripLabel").text, "Recording")
            compare(findChild(host, "stripElapsed").text, "07:05")
            compare(findChild(host, "stripContent").y, 40)
            const before = StripDriver.expandRequests
            // WHEN the strip is tapped
            mouseClick(findChild(host, "recordingStrip"))
            // THEN the settings page closes, the shell's recorder expands and the strip goes
            tryCompare(StripDriver, "expandRequests", before + 1)
            compare(StripDriver.location, "/")
            tryCompare(host, "stripShown", false)
            compare(findChild(host, "stripContent").y, 0)
        }

        function test_noStripWhileIdle() {
            StripDriver.push("/settings")
            verify(!host.stripShown)
            StripDriver.record(5, true)
            tryCompare(host, "stripShown", true)
            compare(findChild(host, "stripLabel").text, "Paused")
        }
    }
}
