import QtQuick
import QtTest
import Corvella.Mac

// The sidebar's record slot: the form each state shows, what its texts say, and where a tap goes.
Item {
    id: root
    width: 300
    height: 200

    QtObject {
        id: shellState
        property int records: 0
        property int toggles: 0
        function recordTap() { records += 1 }
        function togglePanel() { toggles += 1 }
    }
    QtObject {
        id: fakeShell
        property var state: shellState
    }
    QtObject {
        id: liveState
        property bool live: false
        property int status: 0
        property int elapsedSeconds: 0
        property bool silenceAutoPaused: false
        property var progress: undefined
    }

    MacRecordSlot {
        id: slot
        width: 240
        shell: fakeShell
        liveModel: liveState
    }

    TestCase {
        name: "MacRecordSlot"
        when: windowShown

        function init() {
            liveState.live = false
            liveState.status = 0
            liveState.elapsedSeconds = 0
            liveState.silenceAutoPaused = false
            liveState.progress = undefined
            slot.rail = false
            shellState.records = 0
            shellState.toggles = 0
        }

        function test_idleIsTheRecordPillAndRecords() {
            const pill = findChild(slot, "macRecordPill")
            verify(pill)
            compare(pill.Accessible.name, "Start recording")
            mouseClick(pill)
            compare(shellState.records, 1)
        }

        function test_aRunningTakeIsTheLivePillWithItsClock_data() {
            return [
                { tag: "recording", status: 0, silence: false, text: "Recording" },
                { tag: "paused by the person", status: 1, silence: false, text: "Paused" },
                { tag: "paused by silence", status: 1, silence: true, text: "Auto-paused · silence" },
            ]
        }
        function test_aRunningTakeIsTheLivePillWithItsClock(data) {
            liveState.live = true
            liveState.status = data.status
            liveState.silenceAutoPaused = data.silence
            liveState.elapsedSeconds = 247
            const pill = findChild(slot, "macLivePill")
            verify(pill)
            compare(findChild(pill, "macLiveText").text, data.text)
            compare(findChild(pill, "macLiveClock").text, "04:07")
            compare(pill.Accessible.name, data.text + ", 04:07")
            mouseClick(pill)
            compare(shellState.toggles, 1)
        }

        function test_processingShowsItsShare() {
            liveState.live = true
            liveState.status = 2
            liveState.progress = 0.426
            const card = findChild(slot, "macStatusCard")
            verify(card)
            compare(findChild(card, "macCardTitle").text, "Processing... 43%")
            liveState.progress = 0
            compare(findChild(card, "macCardTitle").text, "Processing...")
        }

        function test_theRailTakesOverEveryState() {
            slot.rail = true
            verify(findChild(slot, "macRailButton"))
            mouseClick(findChild(slot, "macRailButton"))
            compare(shellState.records, 1)
            liveState.live = true
            liveState.elapsedSeconds = 3600
            verify(findChild(slot, "macRailButton"))
            compare(findChild(slot, "macRailClock").text, "1:00:00")
            mouseClick(findChild(slot, "macRailButton"))
            compare(shellState.toggles, 1)
        }
    }
}
