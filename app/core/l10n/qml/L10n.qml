pragma Singleton
import QtQml
import Corvella.L10n

// Texts in views. A plain text is an inline pair, English first:
//     text: L10n.text("Today", "ဒီနေ့")
// An English text with several Burmese forms names the context of each as a third argument:
//     text: L10n.text("Discard", "မသိမ်းတော့ဘူး", "leaves unsaved edits")
// Every function reads languageCode, so a binding that calls one is evaluated again when the language changes.
QtObject {
    readonly property string languageCode: AppLanguage.languageCode
    readonly property bool isMyanmar: languageCode === "my"
    readonly property string deviceWord: AppLanguage.deviceWord(languageCode)

    // Size and line height for bodies of reading text (Text.ProportionalHeight).
    readonly property real readingBodyFontPixelSize: 15

    function text(en, my, context) {
        return isMyanmar ? my : en
    }

    function notesListSearchMatchesInFolder(count, folder) {
        return AppLanguage.notesListSearchMatchesInFolder(languageCode, count, folder)
    }
    function tasksGroupingByDate() { return AppLanguage.tasksGroupingByDate(languageCode) }
    function tasksGroupingByDue() { return AppLanguage.tasksGroupingByDue(languageCode) }
    function tasksGroupingByPriority() { return AppLanguage.tasksGroupingByPriority(languageCode) }
    function tasksGroupingByAssignee() { return AppLanguage.tasksGroupingByAssignee(languageCode) }
    function tasksGroupingByNote() { return AppLanguage.tasksGroupingByNote(languageCode) }
    function homeTimeOfDay(period, time) {
        return AppLanguage.homeTimeOfDay(languageCode, period, time)
    }

    function hasMyanmar(value) {
        return AppLanguage.hasMyanmar(value === undefined || value === null ? "" : String(value))
    }
    function readingBodyLineHeight(value) {
        return AppLanguage.readingBodyLineHeight(value === undefined || value === null ? "" : String(value))
    }

    // Line heights of text that is taller in Burmese (a LineSpacing kind), as factors of the font size: by
    // the script of the given text, or by the app language for a view whose texts are all in it.
    function lineHeight(kind, value) {
        return LineSpacing.factor(kind, hasMyanmar(value))
    }
    function languageLineHeight(kind) {
        return LineSpacing.factor(kind, isMyanmar)
    }
}
