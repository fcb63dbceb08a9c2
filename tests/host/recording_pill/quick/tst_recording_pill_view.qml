import QtQuick
import QtTest
import Corvella.Host

Item {
    id: window
    width: 700
    height: 200

    SamplePill { id: sample }

    RecordingPillView {
        id: view
        pill: sample
        width: implicitWidth
        height: implicitHeight
    }

    TestCase {
        name: "RecordingPillView"
        when: windowShown

        function init() {
            sample.rowState = "recording"
            sample.paused = false
            sample.meetingAudioOn = true
            sample.canOpen = true
            sample.dark = false
            sample.clock = "00:59"
            sample.calls = []
            mouseMove(window, window.width - 1, window.height - 1)
        }

        function shown(name) {
            const item = findChild(view, name)
            return item !== null && item.visible
        }

        function click(name) {
            const item = findChild(view, name)
            verify(item && item.visible, name)
            mouseClick(item)
        }

        function test_theRecordingRowsButtons() {
            click("pillPauseResume")
            click("pillFinish")
            click("pillHide")
            compare(sample.calls, ["pauseOrResume", "finish", "hide"])
            verify(!shown("pillAllow"))
            verify(!shown("pillOpen"))
            verify(!shown("pillWorkingText"))
        }

        function test_withoutMeetingAudioTheBarOffersIt() {
            sample.meetingAudioOn = false
            click("pillAllow")
            compare(sample.calls, ["allowMeetingAudio"])
        }

        function test_pausedTheDotTurnsToTheWarning() {
            const dot = findChild(view, "pillStatusDot")
            compare(String(dot.color), String(PillPalette.of(false).rec))
            sample.paused = true
            compare(String(dot.color), String(PillPalette.of(false).warn))
            compare(findChild(view, "pillPauseResume").glyph, "play")
        }

        function test_theReadyRow_data() {
            return [{tag: "with its note", canOpen: true}, {tag: "without a note id", canOpen: false}]
        }

        function test_theReadyRow(data) {
            sample.rowState = "ready"
            sample.canOpen = data.canOpen
            verify(shown("pillCheck"))
            verify(shown("pillReadyText"))
            compare(shown("pillOpen"), data.canOpen)
            verify(!shown("pillClock"))
            if (data.canOpen)
                click("pillOpen")
            click("pillDismiss")
            compare(sample.calls, data.canOpen ? ["open", "dismiss"] : ["dismiss"])
        }

        function test_theWorkingRowHasNoButtons() {
            sample.rowState = "working"
            verify(shown("pillSpinner"))
            verify(shown("pillWorkingText"))
            for (const name of ["pillFinish", "pillHide", "pillOpen", "pillDismiss", "pillPauseResume"])
                verify(!shown(name), name)
        }

        // The rows lay themselves out before the next frame.
        function showClock(text) {
            sample.clock = text
            const clock = findChild(view, "pillClock")
            const row = findChild(view, "pillRow")
            tryVerify(() => !isPolishScheduled(clock) && !isPolishScheduled(row))
        }

        function test_theClockKeepsItsWidthAsTheSecondsCount() {
            const clock = findChild(view, "pillClock")
            showClock("00:59")
            const width = clock.implicitWidth
            const barWidth = view.implicitWidth
            for (const text of ["11:11", "07:48", "59:59"]) {
                showClock(text)
                compare(clock.implicitWidth, width, text)
                compare(view.implicitWidth, barWidth, text)
            }
            showClock("1:02:05")
            verify(view.implicitWidth > barWidth)
        }

        function test_hoveringHideShowsItsTipUnderTheBar() {
            const height = view.implicitHeight
            verify(!shown("pillHideTip"))
            const hide = findChild(view, "pillHide")
            mouseMove(hide, hide.width / 2, hide.height / 2)
            tryVerify(() => shown("pillHideTip"))
            compare(findChild(view, "pillHideTip").children[0].text, "Hide (Ctrl+Shift+R)")
            verify(view.implicitHeight > height)
            mouseMove(window, window.width - 1, window.height - 1)
            tryVerify(() => !shown("pillHideTip"))
            compare(view.implicitHeight, height)
        }

        function test_theBackgroundDragsTheBar() {
            const capsule = findChild(view, "pillCapsule")
            mousePress(capsule, 4, capsule.height / 2)
            mouseMove(capsule, 40, capsule.height / 2 + 30)
            mouseRelease(capsule, 40, capsule.height / 2 + 30)
            compare(sample.calls, ["beginDrag", "dragTo", "endDrag"])
        }

        function test_theSchemeFollowsTheAppsTheme() {
            const capsule = findChild(view, "pillCapsule")
            compare(String(capsule.color), String(PillPalette.of(false).surface))
            sample.dark = true
            compare(String(capsule.color), String(PillPalette.of(true).surface))
            verify(PillPalette.of(true).surface !== PillPalette.of(false).surface)
        }
    }
}
