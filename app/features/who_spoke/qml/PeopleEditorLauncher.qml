import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the people editor of a note: `show(context, note, voicesFirst, layout)`.
QtObject {
    property Component body: Component { PeopleEditorSheet {} }

    function show(context, note, voicesFirst, layout) {
        return ModalSheets.showTrackedBottomSheet(context, body, {
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: { note: note, voicesFirst: voicesFirst, layout: layout }
        })
    }
}
