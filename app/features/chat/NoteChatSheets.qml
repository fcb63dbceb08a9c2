pragma Singleton
import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opening the chat about a note where the note page has no Ask AI column, and the sheets its drafts ask:
//  - show(context, properties): the chat as a tall sheet (its properties as NoteChatSheet's), counted as an
//    open sheet while it is up; a promise that settles when it has closed.
//  - pickLanguage(context, initialCode): the output-language picker, without making the choice the app's
//    own; a promise of the code picked, or null.
QtObject {
    property Component sheet: Qt.createComponent("NoteChatSheet.qml")
    // Compiled the first time a draft asks, named by its address: every view that imports the chat compiles
    // this singleton, and a picker named by its type here would be compiled with it (the picker leaves the
    // app's own language alone unless told to write it through).
    property Component languagePicker: null

    function show(context, properties) {
        return ModalSheets.showTrackedBottomSheet(context, sheet, {
            inset: false,
            backgroundColor: AppTheme.colors.surface,
            formWidth: 640,
            properties: properties || {}
        })
    }

    function pickLanguage(context, initialCode) {
        if (!languagePicker)
            languagePicker = Qt.createComponent("qrc:/qt/qml/Corvella/Widgets/LanguagePickerSheet.qml")
        return ModalSheets.showTrackedBottomSheet(context, languagePicker, {
            backgroundColor: AppTheme.colors.surface,
            properties: { initialCode: initialCode || "" }
        }).then(code => typeof code === "string" && code !== "" ? code : null)
    }
}
