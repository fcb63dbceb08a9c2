import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.FolderSheets

// Opens one folder sheet as the window's width decides (bottom sheet when narrow, form sheet when wide).
// which: "loading", "failed", "empty", "folders" (three folders, "Unfiled" current, server counts) for the
// filter sheet; "error" for the edit sheet after a save that failed.
Rectangle {
    id: preview
    property string which: "folders"
    color: AppTheme.colors.pageBackground

    readonly property var threeFolders: [
        { id: "work", name: "Work", color: "amber", icon: "briefcase" },
        { id: "home", name: "အိမ်", color: "emerald", icon: "heart" },
        { id: "ideas", name: "Ideas for the spring launch and the long list of follow-ups", color: "violet", icon: "idea" },
    ]

    Component {
        id: filterView
        FolderFilterSheetView {
            content: preview.which === "loading" ? FolderFilterContents.build("loading", [], {}, null)
                   : preview.which === "failed" ? FolderFilterContents.build("failed", [], {}, null)
                   : preview.which === "empty" ? FolderFilterContents.build("ready", [], { total: 12, unfiled: 12, exact: true }, null)
                   : FolderFilterContents.build("ready", preview.threeFolders,
                                                { total: 42, unfiled: 5, exact: true, byFolder: { work: 30, home: 7 } },
                                                "__unfiled__")
        }
    }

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

    Timer {
        interval: 10
        running: true
        onTriggered: {
            if (preview.which === "error") {
                FolderEditSheet.show(preview, null)
                failTimer.start()
            } else {
                ModalSheets.showAppModalSheet(preview, filterView, { isScrollControlled: true, backgroundColor: "transparent",
                                                                     inset: false })
            }
        }
    }
    // Nobody is signed in here, so the save fails and the sheet shows why.
    Timer {
        id: failTimer
        interval: 300
        onTriggered: {
            const sheet = preview.findNamed(preview.Window.contentItem, "folderEditSheet")
            if (!sheet)
                return
            sheet.editState.chooseColor("rose")
            sheet.editState.chooseIcon("star")
            sheet.editState.setName("Reading list")
            sheet.editState.save()
        }
    }
}
