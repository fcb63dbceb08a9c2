import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.WindowVisibility
import Corvella.Chat

// One answer in the chat about a note: the answer (dimmed with "Rewriting…" while the draft is written
// again), the other notes it drew on, its actions, and under the draft of document mode its next steps.
Column {
    id: root
    objectName: "noteChatAnswer"

    property var message: ({})
    property NoteChatSheetState sheet
    property ChatAnswerActions answerActions
    property Item context
    // The thread's streamed answer, which may hand its bubble over to this answer.
    property ChatStreamedAnswer streamed: null
    readonly property bool isDocument: message.isDocument === true
    readonly property alias ready: stored.ready

    spacing: 4

    ChatStoredAnswerBubble {
        id: stored
        width: parent.width
        message: root.message
        streamed: root.streamed
        opacity: root.message.dimmed === true ? 0.45 : 1
    }
    Column {
        visible: root.message.dimmed === true
        width: Math.min(parent.width, 360)
        spacing: 4
        ProgressBar {
            width: parent.width
            height: 2
            indeterminate: visible && AppWindow.visible && !AppMotion.reduced
        }
        Text {
            objectName: "noteChatRewriting"
            text: L10n.text("Rewriting…", "ပြန်ရေးနေပါတယ်…")
            textFormat: Text.PlainText
            color: AppTheme.colors.textSupporting
            font.pixelSize: Math.round(12 * AppTheme.textScale)
        }
    }
    NoteCitationChips {
        width: parent.width
        sources: root.message.noteSources || []
        excludedNoteId: root.sheet ? root.sheet.noteId : ""
        onOpenNote: noteId => root.sheet.openCitedNote(noteId)
    }
    MessageActionRow {
        width: Math.min(parent.width, 560)
        message: root.message
        feedback: root.answerActions.ratingsRevision >= 0
                  ? root.answerActions.feedbackOf(root.message.id, root.message.feedback) : null
        // An answer kept only on this device has no row to rate.
        rate: root.message.rateable === false ? null
              : (message, value) => root.answerActions.rate(message.id, feedback, value)
        copy: content => root.answerActions.copy(content)
        share: root.message.shareable === false ? null : content => root.answerActions.share(content)
        saveAsNote: content => ChatSheets.showSaveAsNoteSheet(root.context, content)
        savePdf: (button, content) => root.answerActions.savePdf(button, content)
    }
    NoteChatNextSteps {
        width: parent.width
        visible: root.isDocument && steps.length > 0
        steps: root.isDocument && root.sheet && root.sheet.documentRevision >= 0
               ? root.sheet.documentNextSteps(root.message.id) : []
        onStepTapped: step => root.sheet.runNextStep(step, root.message.id)
    }
}
