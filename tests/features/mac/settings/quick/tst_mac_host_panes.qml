import QtQuick
import QtQuick.Controls
import QtTest
import HostTest
import Corvella.MacSettings

// The General and Recording panes as a person uses them, with the host program standing in: nothing to touch
// before the host answers, a switch and a choice that wait for the host, and the call apps laid out by width.
Item {
    id: window
    width: 900
    height: 1600

    Component {
        id: generalComponent
        MacGeneralScreen { anchors.fill: parent }
    }
    Component {
        id: recordingComponent
        MacRecordingScreen { anchors.fill: parent }
    }
    Component {
        id: rowsComponent
        MacCallAppRows {}
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findNamed(kids[i], name)
            if (hit)
                return hit
        }
        if (item.contentItem && item.contentItem !== item)
            return findNamed(item.contentItem, name)
        return null
    }

    TestCase {
        name: "MacHostPanes"
        when: windowShown

        function init() {
            HostDriver.answerSettingsWithNull(false)
            HostDriver.setSetting("openAtLogin", false)
            HostDriver.setSetting("closeQuits", false)
            HostDriver.setSetting("meetingPrompts", true)
            HostDriver.setSetting("pillMode", "always")
            HostDriver.setSetting("callApps", ["Zoom", "Teams", "Slack"])
            HostDriver.setSetting("mutedApps", ["Teams"])
            HostDriver.setSetting("mic", "undetermined")
            HostDriver.setSetting("meetingAudio", false)
            HostDriver.answerShell("requestMeetingAudio", undefined)
            HostDriver.clearCalls()
        }

        function test_beforeTheFirstAnswerNothingCanBeTouched() {
            HostDriver.answerSettingsWithNull(true)
            const general = createTemporaryObject(generalComponent, window)
            tryVerify(() => HostDriver.shellCount("macSettings") === 1)
            const login = findNamed(findNamed(general, "openAtLoginSwitch"), "settingSwitch")
            verify(!login.enabled && !login.checked)
            verify(findNamed(findNamed(general, "keepRunningChoice"), "radioMark").checked)
            mouseClick(findNamed(general, "quitChoice"))
            compare(HostDriver.shellCount("setMacSetting"), 0)

            const recording = createTemporaryObject(recordingComponent, window)
            tryVerify(() => HostDriver.shellCount("macSettings") === 2)
            verify(findNamed(findNamed(recording, "pill:back"), "radioMark").checked)
            compare(findNamed(findNamed(recording, "micRow"), "permissionAction").text, "Allow")
            verify(findNamed(recording, "callAppsSection") === null)
        }

        function test_aSwitchWaitsForTheHost() {
            const general = createTemporaryObject(generalComponent, window)
            const login = findNamed(findNamed(general, "openAtLoginSwitch"), "settingSwitch")
            tryVerify(() => login.enabled)
            mouseClick(login)
            tryVerify(() => HostDriver.shellCount("setMacSetting") === 1)
            compare(HostDriver.shellArguments("setMacSetting")[0], { key: "openAtLogin", on: true })
            // This host ignored it: after its next answer the switch is still off.
            tryVerify(() => HostDriver.shellCount("macSettings") === 2)
            verify(!login.checked)
        }

        function test_aChoiceShowsWhatTheHostAnswers() {
            const recording = createTemporaryObject(recordingComponent, window)
            tryVerify(() => findNamed(findNamed(recording, "pill:always"), "radioMark").checked)
            HostDriver.setSetting("pillMode", "never")
            mouseClick(findNamed(recording, "pill:never"))
            tryVerify(() => HostDriver.shellCount("setMacSetting") === 1)
            compare(HostDriver.shellArguments("setMacSetting")[0], { key: "pillMode", on: true, value: "never" })
            tryVerify(() => findNamed(findNamed(recording, "pill:never"), "radioMark").checked)
            verify(!findNamed(findNamed(recording, "pill:always"), "radioMark").checked)
        }

        function test_callAppsAreTickedUnlessMuted() {
            const recording = createTemporaryObject(recordingComponent, window)
            tryVerify(() => findNamed(recording, "callApp:Zoom") !== null)
            verify(findNamed(recording, "callApp:Zoom").checked)
            verify(!findNamed(recording, "callApp:Teams").checked)
            mouseClick(findNamed(recording, "callApp:Zoom"))
            tryVerify(() => HostDriver.shellCount("setMacSetting") === 1)
            compare(HostDriver.shellArguments("setMacSetting")[0], { key: "askForApp", on: false, app: "Zoom" })
        }

        function test_callAppsAreDisabledWithPromptsOff() {
            HostDriver.setSetting("meetingPrompts", false)
            const recording = createTemporaryObject(recordingComponent, window)
            tryVerify(() => findNamed(recording, "callApp:Zoom") !== null)
            verify(!findNamed(recording, "callApp:Zoom").enabled)
        }

        function test_meetingAudioRefusedOpensItsSettings() {
            HostDriver.answerShell("requestMeetingAudio", false)
            const recording = createTemporaryObject(recordingComponent, window)
            const row = findNamed(recording, "meetingAudioRow")
            tryVerify(() => findNamed(row, "permissionAction") !== null && findNamed(row, "permissionAction").enabled)
            mouseClick(findNamed(row, "permissionAction"))
            tryVerify(() => HostDriver.shellCount("openPrivacy") === 1)
            compare(HostDriver.shellArguments("openPrivacy")[0], { pane: "audio" })
        }

        function test_callAppsTwoToALineFrom480_data() {
            return [{ tag: "479", width: 479, perLine: 1 }, { tag: "480", width: 480, perLine: 2 }]
        }
        function test_callAppsTwoToALineFrom480(data) {
            const rows = createTemporaryObject(rowsComponent, window, {
                apps: [{ name: "Zoom", asked: true }, { name: "Teams", asked: true }, { name: "Slack", asked: false }]
            })
            rows.width = data.width
            compare(rows.perLine, data.perLine)
            waitForRendering(rows)
            const zoom = findNamed(rows, "callApp:Zoom")
            const teams = findNamed(rows, "callApp:Teams")
            compare(teams.y === zoom.y, data.perLine === 2)
        }
    }
}
