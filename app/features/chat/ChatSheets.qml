pragma Singleton
import QtQuick
import Corvella.Widgets

// The chat's sheets, each counted as an open sheet while it is up: a bottom sheet on a window narrower than
// 600, a 560 wide form sheet on a wider one.
//  - showSourcesSheet(context, sources): an answer's web sources.
//  - showChatSuggestionsSheet(context, pick, prompts): the prompts; a tap closes the sheet first and then
//    calls pick with that prompt's question. Closing it otherwise picks nothing. Both return a promise that
//    settles when the sheet has closed.
//  - showFeedbackReasonSheet(context): why an answer was not helpful; a promise of the reason key, or null
//    when skipped or dismissed.
//  - showSaveAsNoteSheet(context, content): saves an answer as a note; the confirmation shows on context.
//  - showVoiceRecorderSheet(context): asks by voice; a promise of {text, failed, micDenied} or null.
//  - showNewChatSheet(context, start): what a new conversation sees; start(scope, noteIds) once it closed.
QtObject {
    property Component sourcesSheet: Qt.createComponent("SourcesSheet.qml")
    property Component suggestionsSheet: Qt.createComponent("ChatSuggestionsSheet.qml")
    property Component feedbackReasonSheet: Qt.createComponent("FeedbackReasonSheet.qml")
    property Component saveNoteSheet: Qt.createComponent("SaveNoteSheet.qml")
    property Component voiceRecorderSheet: Qt.createComponent("VoiceRecorderSheet.qml")
    property Component newChatSheet: Qt.createComponent("NewChatSheet.qml")

    // "New conversation": closed by its start button first, then start gets the scope and the ticked ids.
    function showNewChatSheet(context, start) {
        return ModalSheets.showTrackedBottomSheet(context, newChatSheet, { formWidth: 560 }).then(choice => {
            if (choice && typeof start === "function")
                start(choice.scope, choice.noteIds)
            return choice
        })
    }

    // Records a spoken question: not closed by a tap outside or a drag; a promise of the outcome or null.
    function showVoiceRecorderSheet(context) {
        return ModalSheets.showAppModalSheet(context, voiceRecorderSheet, {
            backgroundColor: "transparent",
            formWidth: 420,
            isDismissible: false,
            enableDrag: false
        })
    }

    function showFeedbackReasonSheet(context) {
        return ModalSheets.showAppModalSheet(context, feedbackReasonSheet, {
            backgroundColor: "transparent",
            formWidth: 480
        }).then(key => typeof key === "string" && key !== "" ? key : null)
    }

    function showSaveAsNoteSheet(context, content) {
        return ModalSheets.showTrackedBottomSheet(context, saveNoteSheet, {
            formWidth: 560,
            properties: { content: content || "", caller: context }
        })
    }

    function showSourcesSheet(context, sources) {
        return ModalSheets.showTrackedBottomSheet(context, sourcesSheet, {
            formWidth: 560,
            properties: { sources: sources ? Array.from(sources) : [] }
        })
    }

    function showChatSuggestionsSheet(context, pick, prompts) {
        return ModalSheets.showTrackedBottomSheet(context, suggestionsSheet, {
            formWidth: 560,
            properties: { prompts: prompts ? Array.from(prompts) : [] }
        }).then(picked => {
            if (typeof picked === "string" && picked !== "" && typeof pick === "function")
                pick(picked)
            return picked
        })
    }
}
