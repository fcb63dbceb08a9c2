import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Opens the language picker (or, with which: "menu", an action menu) as the window's width decides.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground
    property string which: "picker"
    property bool anchored: false

    AppBarIcon {
        id: opener
        x: parent.width - 60
        y: 12
        tooltip: "More"
        tapAction: () => {}
    }
    SnackBarHost {
        id: toasts
        anchors.fill: parent
        reducedMotion: true
    }

    Component { id: picker; LanguagePickerSheet { initialCode: "NONE" } }
    Component {
        id: menu
        InsetSheet {
            InsetSheetTitle {
                title: L10n.text("Move note", "မှတ်စု ရွှေ့မယ်")
                message: L10n.text("Choose where it goes", "ဘယ်ကို ရွှေ့မလဲ ရွေးပါ")
            }
            Item { width: 1; height: 12 }
            InsetSheetRow {
                iconText: "+"
                title: L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                subtitle: L10n.text("Create one and move there", "အသစ်လုပ်ပြီး ရွှေ့မယ်")
            }
            InsetSheetRow {
                iconText: "▤"
                title: L10n.text("Work", "အလုပ်")
                subtitle: L10n.text("12 notes", "မှတ်စု ၁၂ ခု")
            }
        }
    }

    Timer {
        interval: 10
        running: true
        onTriggered: {
            if (preview.which === "toast") {
                AppToast.offline(preview)
                AppToast.error(preview, "queued")
            } else if (preview.which === "undo") {
                AppToast.showUndoSnackBar(preview, L10n.text("Note deleted", "မှတ်စု ဖျက်ပြီးပါပြီ"),
                                          L10n.text("Undo", "ပြန်ယူမယ်"), () => {},
                                          L10n.text("Work folder", "အလုပ် ဖိုင်တွဲ"))
            } else if (preview.which === "menu") {
                ModalSheets.showInsetSheet(preview, menu,
                                           { anchor: preview.anchored ? ModalSheets.anchorRectOf(opener) : null })
            } else {
                ModalSheets.showAppModalSheet(preview, picker, { isScrollControlled: true })
            }
        }
    }
}
