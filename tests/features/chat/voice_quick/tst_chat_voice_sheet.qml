import QtQuick
import QtTest
import QtQuick.Controls
import Corvella.Chat
import Corvella.Widgets
import VoiceTest

// Asking by voice as a person does, with a recorder and transcription of the test's own: Escape inside the
// open sheet while it records and while it transcribes, the microphone refused, and the text a finished clip
// hands to the composer.
Item {
    id: root
    width: 420
    height: 760

    SnackBarHost {
        id: snacks
        anchors.fill: parent
        z: 10
    }

    Component {
        id: micComponent
        ChatMicButton {}
    }

    TestCase {
        id: test
        name: "ChatVoiceSheet"
        when: windowShown

        property var outcome: "open"

        function init() {
            VoiceDriver.reset(true)
            snacks.messenger.hideCurrent()
            outcome = "open"
        }

        function openSheet() {
            ChatSheets.showVoiceRecorderSheet(root).then(value => test.outcome = value)
            let sheet = null
            tryVerify(() => (sheet = findChild(root.Overlay.overlay, "voiceRecorderSheet")) !== null, 3000, "the sheet opens")
            tryVerify(() => sheet.activeFocus, 3000, "the sheet takes the keys")
            return sheet
        }

        function sheetGone() {
            return findChild(root.Overlay.overlay, "voiceRecorderSheet") === null
        }

        function test_escapeWhileRecordingClosesAndDeletesTheClip() {
            const sheet = openSheet()
            tryVerify(() => VoiceDriver.clipsLeft() === 1, 3000, "the clip is being recorded")
            compare(findChild(sheet, "voiceRemaining").text, "0:30")
            keyClick(Qt.Key_Escape)
            tryVerify(() => test.outcome !== "open", 3000, "the sheet closes")
            compare(test.outcome, null)
            tryVerify(() => sheetGone(), 3000)
            VoiceDriver.refresh()
            verify(VoiceDriver.releases >= 1, "the recorder is let go")
            compare(VoiceDriver.clipsLeft(), 0)
            compare(VoiceDriver.requests, 0)
        }

        function test_escapeWhileTranscribingClosesAtOnceAndDropsTheLateText() {
            const sheet = openSheet()
            // A clip of at least a second is heard.
            wait(1300)
            mouseClick(findChild(sheet, "voiceDone"))
            tryVerify(() => { VoiceDriver.refresh(); return VoiceDriver.requests === 1 }, 3000, "the clip is sent")
            verify(findChild(sheet, "voiceCancelTranscribing").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => test.outcome !== "open", 1000, "the sheet closes at once")
            compare(test.outcome, null)
            VoiceDriver.answer()
            wait(50)
            compare(test.outcome, null)
            tryVerify(() => VoiceDriver.clipsLeft() === 0, 3000, "the clip is deleted")
        }

        function test_aRefusedMicrophoneOffersTheSettings() {
            VoiceDriver.reset(false)
            VoiceDriver.useRecord({ enable_chat_voice_input: "true" })
            tryVerify(() => VoiceDriver.revision > 0, 3000)
            const mic = createTemporaryObject(micComponent, root)
            tryVerify(() => mic.visible, 3000, "the remote switch offers the microphone")
            mouseClick(mic)
            tryVerify(() => snacks.bar !== null, 5000, "the bar shows")
            compare(snacks.bar.message, "The microphone is off for Corvella. Turn it on in Settings.")
            compare(snacks.bar.actionText, "Open Settings")
            verify(snacks.bar.persistent, "the bar stays until it is dismissed")
            verify(sheetGone())
            compare(VoiceDriver.clipsLeft(), 0)
        }

        function test_aFinishedClipHandsItsTextToTheComposer() {
            VoiceDriver.useRecord({ enable_chat_voice_input: "true" })
            tryVerify(() => VoiceDriver.revision > 0, 3000)
            let spoken = null
            const mic = createTemporaryObject(micComponent, root, { transcriptAction: text => spoken = text })
            tryVerify(() => mic.visible, 3000)
            mouseClick(mic)
            let sheet = null
            tryVerify(() => (sheet = findChild(root.Overlay.overlay, "voiceRecorderSheet")) !== null, 3000, "the sheet opens")
            wait(1300)
            mouseClick(findChild(sheet, "voiceDone"))
            tryVerify(() => { VoiceDriver.refresh(); return VoiceDriver.requests === 1 }, 3000)
            VoiceDriver.answer()
            tryVerify(() => spoken !== null, 3000, "the text reaches the composer")
            compare(spoken, "what did I decide about the budget")
            tryVerify(() => VoiceDriver.clipsLeft() === 0, 3000)
        }
    }
}
