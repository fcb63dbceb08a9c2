pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.PhotoPreview

// What the preview opens over itself: the language picker, the style picker (through the photo notes' style
// seam, which opens nothing until writing styles are built), and its bars.
QtObject {
    readonly property Component languagePicker: Component { LanguagePickerSheet { writeThrough: false } }

    function pickLanguage(context, pages) {
        ModalSheets.showAppModalSheet(context, languagePicker,
                                      { isScrollControlled: true, properties: { initialCode: pages.initialLanguage } })
            .then(code => { if (code) pages.setLanguage(code) })
    }
    function pickStyle(context, pages) {
        PhotoPreviewActions.pickStyle(context, pages)
    }
    function explainLanguageOff(context, text) {
        PhotoPreviewActions.showMessage(context, text)
    }
    function showPickError(context, title, body) {
        PhotoPreviewActions.showPickError(context, title, body)
    }
}
