import QtQuick
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// The quick-note chooser: text, camera or gallery. The photo rows take the window's root before the sheet
// closes, and the photo flow runs on it once the sheet is gone.
InsetSheet {
    id: root

    InsetSheetTitle {
        objectName: "quickNoteTitle"
        title: L10n.text("New Quick Note", "အမြန်မှတ်စု အသစ်")
        message: L10n.text("Choose how you want to capture it", "ဘယ်လိုနည်းနဲ့ မှတ်ချင်လဲ ရွေးပါ")
    }
    Item { width: 1; height: 12 }
    Repeater {
        // Built again when the language changes.
        model: L10n.languageCode !== undefined ? ImportEntryController.quickNoteRows() : []
        InsetSheetRow {
            required property var modelData
            objectName: "quickNoteRow_" + modelData.action
            iconText: modelData.icon
            title: modelData.title
            subtitle: modelData.subtitle
            tapAction: () => {
                const action = modelData.action
                const rootNavigator = root.Window.window ? root.Window.window.contentItem : null
                ModalSheets.close(root, null)
                if (action === "text")
                    ImportEntryController.pushRoute("/paste-refine")
                else
                    ImportEntryController.captureImage(rootNavigator, action)
            }
        }
    }
}
