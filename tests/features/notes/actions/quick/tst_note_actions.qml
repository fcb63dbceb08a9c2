import QtQuick
import QtTest
import Corvella.NoteActions
import NoteActionsTest
import Corvella.Widgets

// A note's actions as a person uses them: the sheet's facts and its choices, the context menu's entries, and
// the rename dialog's rules before anything is written.
Item {
    id: root
    width: 800
    height: 700

    TestCase {
        name: "NoteActions"
        when: windowShown

        property var answer: undefined

        // A failed test may leave its sheet, menu or dialog open.
        function cleanup() {
            if (dialog())
                dialog().close()
            const menu = findChild(windowRoot(), "noteActionsMenu")
            if (menu)
                menu.close()
            if (sheet())
                ModalSheets.close(sheet(), null)
        }

        function init() {
            answer = undefined
            // What an earlier test closed is gone before the next one looks.
            tryVerify(() => sheet() === null && dialog() === null && findChild(windowRoot(), "noteActionsMenu") === null)
        }

        function settle(promise) {
            promise.then(value => answer = value)
        }

        // Sheets, menus and dialogs open over the window's root, above this item.
        function windowRoot() { return root.Window.window.contentItem }

        function sheet() {
            return findChild(windowRoot(), "noteActionsSheet")
        }

        function test_sheetShowsTheNoteAndItsFacts_data() {
            return [
                { tag: "untitled, only a date", columns: {}, title: "Untitled", facts: ["date"] },
                { tag: "a memo on this device", columns: { title: "Standup", audio_duration_seconds: 30 },
                  title: "Standup", facts: ["date", "audio"] },
                { tag: "a styled document", columns: { title: "Plan", source_type: "document", style_name: "keep original" },
                  title: "Plan", facts: ["source", "style", "date"] },
            ]
        }

        function test_sheetShowsTheNoteAndItsFacts(data) {
            settle(NoteActionsSheet.show(root, NoteActionsDriver.note(data.columns)))
            tryVerify(() => sheet() !== null && sheet().visible)
            compare(findChild(sheet(), "noteActionsTitle").text, data.title)
            for (const kind of ["folder", "source", "category", "style", "date", "audio"]) {
                const chip = findChild(sheet(), "noteFact_" + kind)
                compare(chip !== null, data.facts.indexOf(kind) >= 0, kind)
            }
            keyClick(Qt.Key_Escape)
            tryCompare(this, "answer", "none")
        }

        function test_selectNotesAnswersSelect() {
            settle(NoteActionsSheet.show(root, NoteActionsDriver.note({ title: "Standup" })))
            tryVerify(() => sheet() !== null && sheet().visible)
            mouseClick(findChild(sheet(), "noteActionSelect"))
            tryCompare(this, "answer", "select")
        }

        function menuEntry(id) {
            const menu = findChild(windowRoot(), "noteActionsMenu")
            if (!menu)
                return null
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item && item.objectName === "noteMenu_" + id)
                    return item
            }
            return null
        }

        function test_menuEntries_data() {
            return [
                { tag: "open", entry: "open", answer: "open" },
                { tag: "select", entry: "select", answer: "select" },
            ]
        }

        function test_menuEntries(data) {
            settle(NoteActionsSheet.showMenuAt(root, NoteActionsDriver.note({ title: "Standup" }), 100, 120))
            tryVerify(() => menuEntry(data.entry) !== null && menuEntry(data.entry).visible)
            const menu = findChild(windowRoot(), "noteActionsMenu")
            verify(menu.width >= 220 && menu.width <= 280, "menu width " + menu.width)
            mouseClick(menuEntry(data.entry))
            tryCompare(this, "answer", data.answer)
        }

        function test_menuDismissedAnswersNone() {
            settle(NoteActionsSheet.showMenuAt(root, NoteActionsDriver.note({ title: "Standup" }), 100, 120))
            tryVerify(() => menuEntry("open") !== null && menuEntry("open").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(this, "answer", "none")
        }

        function dialog() {
            return findChild(windowRoot(), "renameNoteDialog")
        }

        function test_deletingAsksAboutTheNoteByName_data() {
            return [
                { tag: "titled", columns: { title: "Standup" }, question: "Delete \"Standup\"?" },
                { tag: "untitled", columns: {}, question: "Delete \"Untitled\"?" },
            ]
        }

        function test_deletingAsksAboutTheNoteByName(data) {
            AppToast.overrideStatusForTesting("online")
            NoteActionsSheet.remove(root, NoteActionsDriver.note(data.columns)).then(deleted => answer = deleted)
            let title = null
            tryVerify(() => (title = findChild(windowRoot(), "popupTitle")) !== null && title.visible)
            compare(title.text, data.question)
            mouseClick(findChild(windowRoot(), "cancelButton"))
            tryCompare(this, "answer", false)
            AppToast.overrideStatusForTesting("")
        }

        function openRename() {
            settle(NoteActionsSheet.showMenuAt(root, NoteActionsDriver.note({ title: "Standup" }), 100, 120))
            tryVerify(() => menuEntry("rename") !== null && menuEntry("rename").visible)
            mouseClick(menuEntry("rename"))
            tryVerify(() => dialog() !== null && dialog().opened)
            return dialog()
        }

        function test_renameRulesBeforeAnyWrite() {
            const d = openRename()
            const field = findChild(d, "renameField")
            const save = findChild(d, "renameSave")
            compare(field.text, "Standup")
            tryVerify(() => field.activeFocus)
            verify(!save.enabled, "an unchanged name cannot be saved")

            // Only spaces: Save stays off, and the done key says why.
            field.selectAll()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            verify(!save.enabled)
            keyClick(Qt.Key_Return)
            tryCompare(findChild(d, "renameError"), "text", "Give the note a name.")
            // The next edit clears it.
            keyClick(Qt.Key_A)
            compare(findChild(d, "renameError").text, "")
            verify(save.enabled)

            mouseClick(findChild(d, "renameCancel"))
            tryCompare(this, "answer", "none")
        }

        function test_sameNameWithSpacesClosesWithoutWriting() {
            const d = openRename()
            const field = findChild(d, "renameField")
            field.cursorPosition = field.text.length
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            tryCompare(this, "answer", "none")
            tryVerify(() => dialog() === null || !dialog().opened)
        }

        function test_nameStopsAt120Characters() {
            const d = openRename()
            const field = findChild(d, "renameField")
            field.selectAll()
            for (let i = 0; i < 125; ++i)
                keyClick(Qt.Key_X)
            compare(field.text.length, 120)
            compare(d.renameState.text.length, 120)
            mouseClick(findChild(d, "renameCancel"))
            tryCompare(this, "answer", "none")
        }
    }
}
