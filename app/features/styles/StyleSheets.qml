pragma Singleton
import QtQuick
import Corvella.Styles
import Corvella.Widgets

// Opens the writing styles' sheets and answers what they close with: `showCustomStyleForm(context, initial)`
// (the saved style row, or null), `showRefinementPicker(context, rewrite, currentStyleId, currentLanguage)`
// ({styleId, language}, or null) and `showStylePicker(context, saveAsDefault, currentStyleId)` (a style id,
// or null). An empty currentStyleId means none.
QtObject {
    property Component form: null
    property Component refinement: null
    property Component picker: null

    function showCustomStyleForm(context, initial) {
        if (!form)
            form = Qt.createComponent("CustomStyleFormSheet.qml")
        return ModalSheets.showAppModalSheet(context, form, {
            isScrollControlled: true,
            inset: false,
            backgroundColor: "transparent",
            properties: { initial: initial || {} }
        })
    }

    function showRefinementPicker(context, rewrite, currentStyleId, currentLanguage) {
        if (!refinement)
            refinement = Qt.createComponent("RefinementPickerSheet.qml")
        return ModalSheets.showAppModalSheet(context, refinement, {
            isScrollControlled: true,
            inset: false,
            backgroundColor: "transparent",
            properties: { rewrite: rewrite, currentStyleId: currentStyleId || "", currentLanguage: currentLanguage || "" }
        })
    }

    function showStylePicker(context, saveAsDefault, currentStyleId) {
        if (!picker)
            picker = Qt.createComponent("StylePickerSheet.qml")
        return ModalSheets.showAppModalSheet(context, picker, {
            isScrollControlled: true,
            inset: false,
            backgroundColor: "transparent",
            sheetRadius: 16,
            properties: { saveAsDefault: saveAsDefault, currentStyleId: currentStyleId || "" }
        })
    }
}
