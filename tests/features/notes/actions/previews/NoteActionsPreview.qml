import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteActions

// A note's actions over a sample note. which: "sheet" (a memo in a folder on this device), "menu" (the
// context menu at the pointer) or "renameError" (the rename dialog refusing an empty name).
Rectangle {
    id: preview
    property string which: "sheet"
    color: AppTheme.colors.pageBackground

    readonly property var row: ({
        title: L10n.text("Weekly planning with the design team", "ဒီဇိုင်းအဖွဲ့နဲ့ အပတ်စဉ် အစီအစဉ်"),
        category: "meeting",
        style_name: "Bullet points",
        source_type: "document",
        audio_duration_seconds: 754
    })

    Component {
        id: sheetBody
        NoteActionsSheetBody {}
    }
    Component {
        id: menu
        NoteActionsMenu {}
    }
    Component {
        id: rename
        RenameNoteDialog {}
    }

    Timer {
        interval: 10
        running: true
        onTriggered: {
            if (preview.which === "sheet") {
                ModalSheets.showAppModalSheet(preview, sheetBody, {
                    backgroundColor: "transparent", isScrollControlled: true, properties: { sampleRow: preview.row }
                })
            } else if (preview.which === "menu") {
                menu.createObject(preview, { pointX: preview.width / 3, pointY: 120 }).open()
            } else {
                const dialog = rename.createObject(preview, { sampleRow: preview.row })
                dialog.open()
                dialog.renameState.text = "   "
                dialog.renameState.submit()
            }
        }
    }
}
