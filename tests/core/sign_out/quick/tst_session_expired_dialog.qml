import QtQuick
import QtTest
import Corvella.SignOut

TestCase {
    id: testCase
    name: "SessionExpiredDialog"
    width: 390
    height: 844
    when: windowShown

    Component {
        id: dialogComponent
        SessionExpiredDialog {}
    }

    function openDialog(hasUnsentWork) {
        const dialog = createTemporaryObject(dialogComponent, testCase, { hasUnsentWork: hasUnsentWork })
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_theNoteShowsOnlyWithUnsentWork_data() {
        return [
            { tag: "unsent work", hasUnsentWork: true },
            { tag: "nothing unsent", hasUnsentWork: false },
        ]
    }

    function test_theNoteShowsOnlyWithUnsentWork(data) {
        const dialog = openDialog(data.hasUnsentWork)
        const note = findChild(dialog.contentItem, "unsentWorkNote")
        verify(note)
        compare(note.visible, data.hasUnsentWork)
        compare(findChild(dialog.contentItem, "sessionExpiredTitle").text, "Session expired")
    }

    function test_escapeAndATapBesideItDoNothing() {
        const dialog = openDialog(false)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 10, 10)
        wait(50)
        verify(dialog.visible)
        verify(!dialog.acknowledged)
    }

    function test_signInAgainClosesItAcknowledged() {
        const dialog = openDialog(false)
        const button = findChild(dialog.contentItem, "signInAgainButton")
        verify(button)
        compare(button.text, "Sign in again")
        mouseClick(button)
        tryCompare(dialog, "visible", false)
        verify(dialog.acknowledged)
    }
}
