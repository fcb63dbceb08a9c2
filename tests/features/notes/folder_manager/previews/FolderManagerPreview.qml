import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.FolderSheets
import Corvella.FolderManager

// Opens the folder manager or the move sheet over plain data, as the window's width decides (bottom sheet
// when narrow, form sheet when wide). which: "manageEmpty", "manageFolders" (three folders with server
// counts), "manageReordering", "manageDeleting", "manageError" for the manager; "moveFolders" (one note in
// Work), "moveMoving", "moveError" and "moveMany" for the move sheet.
Rectangle {
    id: preview
    property string which: "manageFolders"
    color: AppTheme.colors.pageBackground

    readonly property var threeFolders: [
        { id: "work", name: "Work", color: "amber", icon: "briefcase", count: 30 },
        { id: "home", name: "အိမ်", color: "emerald", icon: "heart", count: 1 },
        { id: "ideas", name: "Ideas for the spring launch and the long list of follow-ups", color: "violet", icon: "idea",
          count: 0 },
    ]
    readonly property bool manage: which.startsWith("manage")

    Component {
        id: manageView
        FolderManageSheetView {
            content: FolderManageContents.build("ready", preview.which === "manageEmpty" ? [] : preview.threeFolders)
            reordering: preview.which === "manageReordering"
            deletingId: preview.which === "manageDeleting" ? "home" : ""
            bannerKind: preview.which === "manageError" ? "error" : ""
            bannerText: preview.which === "manageError"
                        ? L10n.text("The new order wasn't saved. ", "အစဉ်အသစ်ကို မသိမ်းနိုင်ခဲ့ပါဘူး။ ")
                          + L10n.text("Server error. Please try again.", "ဆာဗာ ပြဿနာဖြစ်နေပါတယ်။ ထပ်မံကြိုးစားကြည့်ပေးပါ။")
                        : ""
        }
    }
    Component {
        id: moveView
        MoveToFolderSheetView {
            title: preview.which === "moveMany" ? L10n.text("Move 3 notes", "မှတ်စု 3 ခု ရွှေ့မယ်")
                                                : L10n.text("Move to folder", "ဖိုင်တွဲသို့ ရွှေ့မယ်")
            content: MoveToFolderContents.build("ready", preview.threeFolders)
            markedKey: preview.which === "moveMany" ? "" : "work"
            pendingKey: preview.which === "moveMoving" ? "ideas" : ""
            errorText: preview.which === "moveError"
                       ? L10n.text("Server error. Please try again.", "ဆာဗာ ပြဿနာဖြစ်နေပါတယ်။ ထပ်မံကြိုးစားကြည့်ပေးပါ။")
                       : ""
        }
    }

    Timer {
        interval: 10
        running: true
        onTriggered: ModalSheets.showAppModalSheet(preview, preview.manage ? manageView : moveView,
                                                   { isScrollControlled: true, backgroundColor: "transparent", inset: false })
    }
}
