import QtQuick
import QtTest
import Corvella.AudioTrimSheet

// What a person does in the trim sheet: drag the handles on the waveform, tap to place the playhead, cancel
// after moving a handle (and keep editing), and open and close the sheet itself.
Item {
    id: window
    width: 420
    height: 900

    property var answer: undefined

    AudioTrimSheetLauncher { id: launcher }

    Component {
        id: sheetOf65s
        AudioTrimSheet {
            width: 420
            noteId: "note-a"
            filePath: "/nonexistent/note-a.m4a"
            durationSeconds: 65.4
            reducedMotion: true
        }
    }
    Component {
        id: sheetWithSavedRange
        AudioTrimSheet {
            width: 420
            noteId: "note-b"
            filePath: "/nonexistent/note-b.m4a"
            durationSeconds: 65.4
            savedStartMs: 2000
            savedEndMs: 60000
            hasText: true
            reducedMotion: true
        }
    }
    Component {
        id: shortSheet
        AudioTrimSheet {
            width: 420
            noteId: "note-c"
            filePath: "/nonexistent/note-c.m4a"
            durationSeconds: 0.4
            reducedMotion: true
        }
    }

    TestCase {
        name: "AudioTrimSheet"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function make(component) {
            const sheet = createTemporaryObject(component, window)
            verify(sheet)
            tryVerify(() => sheet.sheet !== null)
            // The layout settles once its texts have wrapped.
            waitForRendering(sheet)
            return sheet
        }

        function textOf(sheet, name) { return findNamed(sheet, name).text }

        function test_opensOnTheWholeRecording() {
            const sheet = make(sheetOf65s)
            compare(textOf(sheet, "startTime"), "0:00")
            compare(textOf(sheet, "endTime"), "1:05")
            verify(textOf(sheet, "lengthsLine").indexOf("<s>1:05</s>") >= 0)
            verify(!findNamed(sheet, "savedEarlierBadge").visible)
            verify(!findNamed(sheet, "transcribedNotice").visible)
            compare(findNamed(sheet, "resetButton").text, "Reset")
            verify(findNamed(sheet, "saveButton").enabled)
        }

        function test_aSavedRangeShowsItsBadgeAndRestore() {
            const sheet = make(sheetWithSavedRange)
            compare(textOf(sheet, "startTime"), "0:02")
            compare(textOf(sheet, "endTime"), "1:00")
            verify(findNamed(sheet, "savedEarlierBadge").visible)
            verify(findNamed(sheet, "transcribedNotice").visible)
            compare(findNamed(sheet, "resetButton").text, "Restore original")
        }

        function test_draggingTheStartHandleLowOnTheWaveform() {
            const sheet = make(sheetOf65s)
            const waveform = findNamed(sheet, "trimWaveform")
            const area = findNamed(waveform, "trimWaveformArea")
            // From the start handle (x 0), 80 px down, to the middle of the waveform.
            mousePress(area, 2, 80)
            for (let x = 12; x <= waveform.width / 2; x += 20)
                mouseMove(area, x, 80)
            mouseRelease(area, waveform.width / 2, 80)
            verify(sheet.sheet.startMs > 25000)
            verify(textOf(sheet, "startTime") !== "0:00")
            verify(sheet.sheet.dirty)
        }

        function test_aDragInTheTopBandScrubsInstead() {
            const sheet = make(sheetOf65s)
            const waveform = findNamed(sheet, "trimWaveform")
            const area = findNamed(waveform, "trimWaveformArea")
            mousePress(area, 2, 10)
            for (let x = 12; x <= waveform.width / 2; x += 20)
                mouseMove(area, x, 10)
            mouseRelease(area, waveform.width / 2, 10)
            compare(sheet.sheet.startMs, 0)
            verify(sheet.sheet.playheadMs > 25000)
            verify(!sheet.sheet.dirty)
        }

        function test_aTapAwayFromTheHandlesPlacesThePlayhead() {
            const sheet = make(sheetOf65s)
            const waveform = findNamed(sheet, "trimWaveform")
            mouseClick(findNamed(waveform, "trimWaveformArea"), waveform.width / 2, 80)
            compare(textOf(sheet, "playheadTime"), sheet.sheet.formatTime(sheet.sheet.playheadMs))
            verify(Math.abs(sheet.sheet.playheadMs - 32700) < 400)
            // Near a handle a tap leaves it.
            const before = sheet.sheet.playheadMs
            mouseClick(findNamed(waveform, "trimWaveformArea"), 10, 80)
            compare(sheet.sheet.playheadMs, before)
        }

        function test_cancelAfterMovingAHandleAsksFirst() {
            const sheet = make(sheetOf65s)
            sheet.sheet.dragHandle(false, 40000)
            const cancel = findNamed(sheet, "sheetCancelButton")
            mouseClick(cancel)
            let keep = null
            tryVerify(() => (keep = findNamed(window.Window.contentItem, "cancelButton")) !== null && keep.visible)
            wait(300)
            mouseClick(keep)
            // Still open and still holding the moved handle.
            tryVerify(() => !findNamed(window.Window.contentItem, "cancelButton")
                            || !findNamed(window.Window.contentItem, "cancelButton").visible)
            compare(sheet.sheet.endMs, 40000)
        }

        function test_tooShortToTrim() {
            const sheet = make(shortSheet)
            verify(!findNamed(sheet, "saveButton").enabled)
            sheet.sheet.dragHandle(true, 200)
            compare(sheet.sheet.startMs, 0)
            compare(sheet.sheet.endMs, 400)
        }

        function test_theSheetOpensAndClosesWithCancel() {
            window.answer = undefined
            launcher.show(window, { noteId: "note-d", filePath: "/nonexistent/note-d.m4a",
                                           durationSeconds: 12, hasText: false })
                .then(result => window.answer = result)
            let cancel = null
            tryVerify(() => (cancel = findNamed(window.Window.contentItem, "sheetCancelButton")) !== null && cancel.visible)
            wait(300)
            mouseClick(cancel)
            tryCompare(window, "answer", true)
        }
    }
}
