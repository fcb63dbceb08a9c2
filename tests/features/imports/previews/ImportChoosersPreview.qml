import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// The import chooser with all three sources and the quick-note chooser, side by side when wide and one under
// the other when narrow, as their sheets draw them.
Rectangle {
    color: AppTheme.colors.pageBackground

    Flow {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        ImportSheet {
            objectName: "importSheetPreview"
            width: Math.min(420, parent.width)
            height: implicitHeight
            rows: L10n.languageCode !== undefined ? ImportEntryController.sourceRows(["audio", "youtube", "document"]) : []
        }
        QuickNoteSheet {
            width: Math.min(420, parent.width)
            height: implicitHeight
        }
    }
}
