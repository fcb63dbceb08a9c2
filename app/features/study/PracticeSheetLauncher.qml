import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the practice sheet as a tracked bottom sheet on the theme's surface, top corners of 24: `show(context,
// sheet)`; the promise settles when the sheet has closed.
QtObject {
    property Component body: Component { PracticeSheetView {} }

    function show(context, sheet) {
        return ModalSheets.showTrackedBottomSheet(context, body, {
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: { sheet: sheet, insideColumn: false }
        })
    }
}
