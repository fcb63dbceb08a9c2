import QtQuick

// What the recording bar reads, set by hand, and the buttons' calls written down.
QtObject {
    property string rowState: "recording"
    property string clock: "00:59"
    property bool paused: false
    property bool meetingAudioOn: true
    property bool canOpen: true
    property bool dark: false
    property string meetingText: "Recording you and the meeting"
    property string allowText: "Allow meeting audio"
    property string finishText: "Finish"
    property string hideTip: "Hide (Ctrl+Shift+R)"
    property string readyText: "Note created!"
    property string openText: "Open"
    property string workingText: "Saving…"
    property var calls: []

    function note(call) { calls = calls.concat([call]) }
    function pauseOrResume() { note("pauseOrResume") }
    function finish() { note("finish") }
    function hide() { note("hide") }
    function allowMeetingAudio() { note("allowMeetingAudio") }
    function open() { note("open") }
    function dismiss() { note("dismiss") }
    function beginDrag(point) { note("beginDrag") }
    function dragTo(point) { note("dragTo") }
    function endDrag() { note("endDrag") }
}
