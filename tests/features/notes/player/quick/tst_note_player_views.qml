import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.NotePlayer

Item {
    id: window
    width: 420
    height: 700

    property var answer: undefined

    SnackBarHost {
        id: host
        anchors.fill: parent
        reducedMotion: true

        Column {
            id: page
            anchors.fill: parent

            NotePlayerDockSpacer {
                id: spacer
                noteId: "note-a"
                fallbackHeight: 74
            }
        }
    }

    // What the player bar does with its measured dock.
    NotePlayerDockHeight {
        id: bar
        noteId: "note-a"
    }

    TestCase {
        name: "NotePlayerViews"
        when: windowShown

        function init() { window.answer = undefined }
        function cleanup() { AppToast.overrideStatusForTesting("") }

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

        function findText(item, text) {
            if (item.text === text && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_1_spacerFollowsTheMeasuredDock() {
            compare(spacer.height, 74)
            bar.report(96)
            compare(spacer.height, 96)
            bar.report(96.3)
            compare(spacer.height, 96)
            bar.report(120)
            compare(spacer.height, 120)
        }

        function test_removalOfflineAsksNothing() {
            AppToast.overrideStatusForTesting("offline")
            RemoveNoteAudio.run(page, "11111111-1111-1111-1111-111111111111").then(value => window.answer = value)
            tryCompare(window, "answer", false)
            verify(host.messenger.showing)
            compare(findNamed(window.Window.contentItem, "confirmButton"), null)
        }

        function test_removalAsksAndADeclineKeepsEverything() {
            AppToast.overrideStatusForTesting("online")
            RemoveNoteAudio.run(page, "11111111-1111-1111-1111-111111111111").then(value => window.answer = value)
            const overlay = window.Window.contentItem
            let button = null
            tryVerify(() => (button = findNamed(overlay, "confirmButton")) !== null && button.visible)
            verify(findText(overlay, "Remove audio?") !== null)
            verify(findText(overlay, "Remove") !== null)
            wait(300) // let the opening transition finish
            mouseClick(findNamed(overlay, "cancelButton"))
            tryCompare(window, "answer", false)
            verify(!host.messenger.showing)
        }
    }
}
