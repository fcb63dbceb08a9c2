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
    property Component languagePicker: Component {
        LanguagePickerSheet { writeThrough: false }
    }

    function show(context, properties) {
        return ModalSheets.showTrackedBottomSheet(context, sheet, {
            inset: false,
            backgroundColor: AppTheme.colors.surface,
            formWidth: 640,
            properties: properties || {}
        })
    }

    function pickLanguage(context, initialCode) {
        return ModalSheets.showTrackedBottomSheet(context, languagePicker, {
            backgroundColor: AppTheme.colors.surface,
            properties: { initialCode: initialCode || "" }
        }).then(code => typeof code === "string" && code !== "" ? code : null)
    }
}
