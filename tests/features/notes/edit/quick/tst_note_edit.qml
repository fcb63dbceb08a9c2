import QtQuick
import QtTest
import NoteEditTest
import Corvella.NoteDetail
import Corvella.Widgets

// What a person does with a note's text and its menu: edits it with the toolbar and saves, cancels over
// changes and keeps editing or discards, presses back while a save is on its way, and deletes the note.
Item {
    id: root
    width: 420
    height: 800

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function shown(item, name) {
        const found = find(item, name)
        if (!found || !found.visible)
            return false
        for (let p = found.parent; p; p = p.parent)
            if (!p.visible)
                return false
        return true
    }

    SnackBarHost {
        id: bars
        anchors.fill: parent
        z: 10
    }

    Component {
        id: screenComponent
        NoteDetailScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "NoteEdit"
        when: windowShown

        property int closes: 0

        // Each test starts without a message of the one before standing over the bottom of the window.
        function init() {
            while (bars.messenger.showing)
                bars.messenger.hideCurrent()
        }

        function open(id, kind) {
            NoteEditDriver.listNote(id, kind)
            NoteEditDriver.loadList()
            const screen = createTemporaryObject(screenComponent, root, { noteId: id, closeAction: () => closes++ })
            verify(screen)
            tryVerify(() => screen.pageState.view === NoteDetailScreenState.Page)
            return screen
        }
        function startEditing(screen) {
            screen.pageState.editing = true
            tryVerify(() => shown(screen, "editField"))
            const field = find(screen, "editField")
            tryCompare(field, "text", "Plain words of the note.")
            waitForRendering(screen)
            return field
        }
        function tapDialogButton(name) {
            let button = null
            tryVerify(() => (button = find(root.Window.contentItem, name)) !== null && button.visible)
            tryVerify(() => {
                for (let p = button; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(button)
            tryVerify(() => { const open = find(root.Window.contentItem, name); return !open || !open.visible })
        }

        function test_boldAndHeadingThenSaveWritesTheShownColumn() {
            const screen = open("edit-save", "simple")
            const field = startEditing(screen)
            // GIVEN "Plain" selected, WHEN Bold and then Heading 2 are pressed
            field.select(0, 5)
            mouseClick(find(screen, "toolButton0"))
            compare(field.text, "**Plain** words of the note.")
            compare(field.selectedText, "Plain")
            mouseClick(find(screen, "toolButton3"))
            compare(field.text, "## **Plain** words of the note.")
            verify(NoteEditDriver.inlineEditDirty("edit-save"))
            // AND Save
            mouseClick(find(screen, "editSave"))
            // THEN only the refined text is written, the editor closes and says so
            tryVerify(() => !screen.pageState.editing)
            compare(NoteEditDriver.writes[NoteEditDriver.writes.length - 1], '{"refined_text":"## **Plain** words of the note."}')
            tryVerify(() => bars.bar !== null && bars.bar.message === "Note saved", 3000)
            compare(bars.bar.durationMs, 2500)
            verify(!NoteEditDriver.inlineEditDirty("edit-save"))
        }

        function test_cancelWithChangesAsks_data() {
            return [
                { tag: "keep editing", button: "cancelButton", editing: true },
                { tag: "discard", button: "confirmButton", editing: false }
            ]
        }
        function test_cancelWithChangesAsks(data) {
            const screen = open("edit-cancel-" + data.tag, "simple")
            const field = startEditing(screen)
            field.cursorPosition = field.length
            field.insert(field.length, " More")
            mouseClick(find(screen, "editCancel"))
            tapDialogButton(data.button)
            // The prompt's answer reaches the editor through its promise, a turn of the event loop after the
            // prompt has gone.
            tryCompare(screen.pageState, "editing", data.editing)
            if (data.editing)
                compare(find(screen, "editField").text, "Plain words of the note. More")
            compare(NoteEditDriver.writes.indexOf('{"refined_text":"Plain words of the note. More"}'), -1)
        }

        function test_cancelWithoutChangesLeavesAtOnce() {
            const screen = open("edit-clean", "simple")
            const field = startEditing(screen)
            field.insert(field.length, "x")
            field.remove(field.length - 1, field.length)
            mouseClick(find(screen, "editCancel"))
            tryVerify(() => !screen.pageState.editing)
            verify(find(root.Window.contentItem, "confirmButton") === null || !find(root.Window.contentItem, "confirmButton").visible)
        }

        function test_backDuringASaveDoesNothing() {
            const closesBefore = closes
            const screen = open("edit-back", "simple")
            const field = startEditing(screen)
            field.insert(field.length, "!")
            NoteEditDriver.holdSaves(true)
            mouseClick(find(screen, "editSave"))
            tryVerify(() => screen.pageState.savingEdit)
            screen.pageState.handleBack()
            mouseClick(find(screen, "editCancel"))
            verify(screen.pageState.editing)
            compare(closes, closesBefore)
            NoteEditDriver.releaseSave()
            NoteEditDriver.holdSaves(false)
            tryVerify(() => !screen.pageState.editing)
            compare(closes, closesBefore)
        }

        function test_aRefusedSaveKeepsTheEditorAndTheText() {
            const screen = open("edit-refused", "simple")
            const field = startEditing(screen)
            field.insert(field.length, " kept")
            NoteEditDriver.refuseSaves(true)
            mouseClick(find(screen, "editSave"))
            tryVerify(() => !screen.pageState.savingEdit && NoteEditDriver.writes.length > 0)
            NoteEditDriver.refuseSaves(false)
            verify(screen.pageState.editing)
            compare(find(screen, "editField").text, "Plain words of the note. kept")
            verify(NoteEditDriver.inlineEditDirty("edit-refused"))
        }

        function test_deleteFromTheMenuAsksThenLeaves() {
            AppToast.overrideStatusForTesting("online")
            const closesBefore = closes
            const screen = open("menu-delete", "simple")
            let button = null
            tryVerify(() => (button = find(screen, "noteOverflowButton")) !== null && shown(screen, "noteOverflowButton"))
            mouseClick(button)
            tryVerify(() => button.menu.opened)
            let entry = null
            tryVerify(() => (entry = find(root.Window.contentItem, "overflow_delete")) !== null && entry.visible)
            verify(find(root.Window.contentItem, "overflow_rewrite") !== null)
            mouseClick(entry)
            tapDialogButton("confirmButton")
            tryCompare(this, "closes", closesBefore + 1)
            verify(!NoteEditDriver.listed("menu-delete"))
            tryVerify(() => bars.bar !== null && bars.bar.message === "Note deleted", 3000)
            AppToast.overrideStatusForTesting("")
        }

        function test_switchingToSummaryWritesOnlyTheMode() {
            const screen = open("menu-switch", "simpleWithOverview")
            let button = null
            tryVerify(() => (button = find(screen, "noteOverflowButton")) !== null && shown(screen, "noteOverflowButton"))
            mouseClick(button)
            tryVerify(() => button.menu.opened)
            let entry = null
            tryVerify(() => (entry = find(root.Window.contentItem, "overflow_switch_summary")) !== null && entry.visible)
            // A simple note with an overview has nothing left to summarize.
            verify(find(root.Window.contentItem, "overflow_summarize") === null)
            const before = NoteEditDriver.writes.length
            mouseClick(entry)
            tryVerify(() => NoteEditDriver.writes.length === before + 1)
            compare(NoteEditDriver.writes[NoteEditDriver.writes.length - 1], '{"transcription_mode":"summary"}')
        }

        function test_deleteOfflineShowsOnlyTheOfflineToast() {
            const screen = open("menu-offline", "simple")
            AppToast.overrideStatusForTesting("offline")
            let button = null
            tryVerify(() => (button = find(screen, "noteOverflowButton")) !== null && shown(screen, "noteOverflowButton"))
            mouseClick(button)
            tryVerify(() => button.menu.opened)
            let entry = null
            tryVerify(() => (entry = find(root.Window.contentItem, "overflow_delete")) !== null && entry.visible)
            mouseClick(entry)
            tryVerify(() => bars.bar !== null && bars.bar.kind === AppToast.Offline, 3000)
            wait(300)
            const confirm = find(root.Window.contentItem, "confirmButton")
            verify(confirm === null || !confirm.visible)
            verify(NoteEditDriver.listed("menu-offline"))
            AppToast.overrideStatusForTesting("")
        }
    }
}
