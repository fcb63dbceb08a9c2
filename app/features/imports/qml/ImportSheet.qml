import QtQuick
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// The import chooser: one row per switched-on source, in the order given. A tap closes the sheet first,
// then opens that source.
InsetSheet {
    id: root

    // [{source, title, subtitle, icon}]
    property var rows: []

    InsetSheetTitle {
        objectName: "importSheetTitle"
        title: L10n.text("Import", "ထည့်သွင်းမယ်")
        message: L10n.text("Bring something in to summarize", "အနှစ်ချုပ်ဖို့ တစ်ခုခု ထည့်လိုက်ပါ")
    }
    Item { width: 1; height: 12 }
    Repeater {
        model: root.rows
        InsetSheetRow {
            required property var modelData
            objectName: "importRow_" + modelData.source
            iconText: modelData.icon
            title: modelData.title
            subtitle: modelData.subtitle
            tapAction: () => {
                const source = modelData.source
                ModalSheets.close(root, null)
                ImportEntry.openStep(ImportEntryController.sourceStep(source))
            }
        }
    }
}
