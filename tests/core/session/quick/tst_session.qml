import QtQuick
import QtTest
import Corvella.Session

TestCase {
    name: "Session"

    function test_sheetCountAndActiveNoteAreSharedFlags() {
        const sheets = Session.bottomSheetCount
        compare(sheets.value, 0)
        sheets.increment()
        compare(Session.bottomSheetCount.value, 1)
        sheets.decrement()
        compare(sheets.value, 0)

        Session.activeNoteId.open("note-1")
        Session.activeNoteId.open("note-2")
        Session.activeNoteId.closeIfActive("note-1")
        compare(Session.activeNoteId.value, "note-2")

        compare(Session.sessionExpired.value, false)
        Session.sessionExpired.value = true
        compare(Session.sessionExpired.value, true)
    }
}
