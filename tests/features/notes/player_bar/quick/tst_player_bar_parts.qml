import QtQuick
import QtTest
import Corvella.NotePlayerBar

// What a person does with the bar's parts: press and drag the waveform, pick a speed, open and fold the
// collapsed bar, tap the dock chip.
Item {
    id: window
    width: 420
    height: 600

    property var seeks: []

    PlaybackProps {
        id: playback
        noteId: "note-a"
        positionMs: 65000
        durationMs: 750000
        reducedMotion: true
        onSeek: position => window.seeks.push(position)
    }

    Column {
        width: parent.width
        WaveformScrubber {
            id: scrubber
            width: 400
            height: 44
            positionMs: playback.positionMs
            durationMs: 30000
            onSeek: position => window.seeks.push(position)
        }
        WaveformScrubber {
            id: unlaid
            width: 0
            height: 44
            durationMs: 30000
            onSeek: position => window.seeks.push(position)
        }
        SpeedPill {
            id: pill
            speed: playback.speed
            onChosen: value => playback.speed = value
        }
        CollapsedBar {
            id: collapsed
            width: 400
            props: playback
        }
        DockPlayChip {
            id: chip
            durationMs: 90000
            property int taps: 0
            property int toggles: 0
            onTapped: taps++
            onToggleDock: toggles++
        }
    }

    VoiceMemoPlayerBar {
        id: noNote
        width: 400
    }

    TestCase {
        name: "PlayerBarParts"
        when: windowShown

        function init() { window.seeks = [] }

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

        function test_aBarWithoutANoteShowsNothing() {
            compare(noNote.view, "nothing")
            compare(noNote.implicitHeight, 0)
        }

        function test_pressSeeksBeforeRelease() {
            mousePress(scrubber, 100, 20)
            compare(window.seeks, [7500])
            mouseRelease(scrubber, 100, 20)
            compare(window.seeks, [7500])
        }

        function test_everyDragStepSeeks() {
            mousePress(scrubber, 0, 20)
            mouseMove(scrubber, 200, 20)
            mouseMove(scrubber, 600, 20)
            mouseRelease(scrubber, 600, 20)
            compare(window.seeks, [0, 15000, 30000])
        }

        function test_aScrubberWithoutWidthDoesNothing() {
            unlaid.seekAt(0)
            unlaid.seekAt(30)
            compare(window.seeks, [])
        }

        function test_theSliderReadsAndSteps() {
            compare(scrubber.Accessible.name, "Playback position")
            compare(scrubber.Accessible.description, "01:05 of 00:30")
            playback.positionMs = 25000
            scrubber.stepBy(10000)
            compare(window.seeks, [30000])
            playback.positionMs = 4000
            scrubber.stepBy(-10000)
            compare(window.seeks, [30000, 0])
            playback.positionMs = 65000
        }

        function test_speedMenu() {
            compare(pill.contentItem.text, "1×")
            verify(pill.plain)
            mouseClick(pill)
            tryCompare(pill.menu, "opened", true)
            compare(pill.menu.count, 5)
            const labels = []
            for (let i = 0; i < pill.menu.count; ++i)
                labels.push(pill.menu.itemAt(i).text)
            compare(labels, ["0.75×", "1×", "1.25×", "1.5×", "2×"])
            verify(pill.menu.itemAt(1).checked)
            pill.menu.itemAt(3).triggered()
            compare(playback.speed, 1.5)
            compare(pill.contentItem.text, "1.5×")
            verify(!pill.plain)
            pill.menu.close()
            tryCompare(pill.menu, "visible", false)
            playback.speed = 1
        }

        function test_collapsedBarOpensAndFolds() {
            const times = findNamed(collapsed, "miniTimes")
            compare(times.text, "01:05 / 12:30")
            mouseClick(findNamed(collapsed, "expandButton"))
            verify(collapsed.expanded)
            mouseClick(findNamed(collapsed, "collapseButton"))
            verify(!collapsed.expanded)
        }

        function test_theChipIsOneButton() {
            compare(chip.Accessible.name, "Play, 01:30")
            compare(chip.Accessible.description, "Expand player")
            mouseClick(chip)
            compare(chip.taps, 1)
            chip.isPlaying = true
            chip.positionMs = 4000
            compare(chip.Accessible.name, "Pause, 00:04")
            chip.isPlaying = false
            compare(chip.Accessible.name, "Play, 00:04")
            chip.dockExpanded = true
            compare(chip.Accessible.description, "Collapse player")
            mousePress(chip)
            tryCompare(chip, "toggles", 1)
            mouseRelease(chip)
            compare(chip.taps, 1)
        }
    }
}
