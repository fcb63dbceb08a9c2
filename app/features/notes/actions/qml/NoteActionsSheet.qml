pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.FolderManager

// A note's actions from its card. `NoteActionsSheet.show(context, note)` opens the sheet,
// `NoteActionsSheet.showMenuAt(context, note, x, y)` the context menu at a point of the window. Both return a
// promise of "select" (start selection mode), "open" (the menu's Open) or "none". The sheet or menu closes
// before the chosen action runs, over the window's root, so the action goes on if the card goes.
QtObject {
    id: actions

    property Component sheetBody: null
    property Component menu: null
    property Component renameDialog: null
    property Component model: null

    function rootOf(context) {
        const window = context && context.Window ? context.Window.window : null
        return window && window.contentItem ? window.contentItem : context
    }

    function show(context, note) {
        if (!sheetBody)
            sheetBody = Qt.createComponent("NoteActionsSheetBody.qml")
        const root = rootOf(context)
        return ModalSheets.showAppModalSheet(root, sheetBody, {
            backgroundColor: "transparent",
            isScrollControlled: true,
            properties: { note: note }
        }).then(choice => {
            switch (choice) {
            case "select":
                return "select"
            case "move":
                MoveToFolderSheet.show(root, note.id)
                break
            case "rename":
                rename(root, note)
                break
            case "delete":
                remove(root, note)
                break
            }
            return "none"
        })
    }

    function showMenuAt(context, note, x, y) {
        if (!menu)
            menu = Qt.createComponent("NoteActionsMenu.qml")
        const root = rootOf(context)
        return new Promise(resolve => {
            const popup = menu.createObject(root, { pointX: x, pointY: y })
            if (!popup) {
                console.warn("NoteActionsSheet: cannot open the menu:", menu.errorString())
                resolve("")
                return
            }
            popup.chosen.connect(id => {
                resolve(id)
                try { popup.destroy() } catch (error) {}
            })
            popup.open()
        }).then(id => {
            switch (id) {
            case "open":
                return "open"
            case "select":
                return "select"
            case "move":
                return MoveToFolderSheet.show(root, note.id).then(() => "none")
            case "rename":
                return rename(root, note).then(() => "none")
            case "delete":
                return remove(root, note).then(() => "none")
            }
            return "none"
        })
    }

    // The rename dialog; the promise settles when it closes.
    function rename(root, note) {
        if (!renameDialog)
            renameDialog = Qt.createComponent("RenameNoteDialog.qml")
        return new Promise(resolve => {
            const dialog = renameDialog.createObject(root, { note: note })
            if (!dialog) {
                console.warn("NoteActionsSheet: cannot open the rename dialog:", renameDialog.errorString())
                resolve(false)
                return
            }
            dialog.closed.connect(() => {
                resolve(true)
                try { dialog.destroy() } catch (error) {}
            })
            dialog.open()
        })
    }

    // The delete flow; the promise settles with whether the note was deleted.
    function remove(root, note) {
        if (!model)
            model = Qt.createComponent("NoteActionsFlow.qml")
        return new Promise(resolve => {
            const flow = model.createObject(root, { note: note })
            if (!flow) {
                resolve(false)
                return
            }
            flow.run(root, deleted => {
                resolve(deleted)
                try { flow.destroy() } catch (error) {}
            })
        })
    }
}
