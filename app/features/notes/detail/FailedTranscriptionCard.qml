import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// A voice memo whose transcription failed: what happened, that the audio is safe, and Try again, which
// shows "Transcribing" and stays disabled while the transcription runs.
Rectangle {
    id: card

    property var note
    property var retryAction: null
    readonly property alias model: chipsModel
    readonly property bool busy: chipsModel.transcribing

    implicitHeight: column.implicitHeight + 30
    radius: 14
    color: "transparent"
    border.width: 1
    border.color: NoteDetailLook.hairline(AppTheme.dark)

    NoteChipsModel {
        id: chipsModel
        note: card.note
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Row {
            width: parent.width
            spacing: 10
            NoteGlyph {
                name: "error"
                size: 20
                color: NoteDetailLook.errorInk(AppTheme.dark)
            }
            Text {
                width: parent.width - 30
                text: L10n.text("Couldn't turn this recording into text", "ဒီအသံသွင်းချက်ကို စာသား ပြောင်းလို့ မရခဲ့ပါ")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.titleSmall.font
                color: AppTheme.colors.textPrimary
                lineHeightMode: Text.ProportionalHeight
                lineHeight: NoteDetailLook.lineHeight(NoteDetailLook.CardHeading, L10n.hasMyanmar(text))
            }
        }
        Text {
            x: 30
            width: parent.width - 30
            objectName: "failedTranscriptionMessage"
            text: chipsModel.transcriptionError !== ""
                  ? chipsModel.transcriptionError
                  : L10n.text("Your recording is safe. Try again when your connection is good.",
                              "အသံသွင်းချက်ကတော့ လုံခြုံစွာ သိမ်းထားပါတယ်။ အင်တာနက် ကောင်းတဲ့အခါ ထပ်ကြိုးစားကြည့်ပါ။")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: NoteDetailLook.mutedInk(AppTheme.dark)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: NoteDetailLook.lineHeight(NoteDetailLook.StatusMessage, L10n.hasMyanmar(text))
        }
        PillButton {
            objectName: "retryTranscriptionButton"
            x: 30
            implicitHeight: 44
            busy: card.busy
            iconText: card.busy ? "" : "\u21BB"
            text: card.busy ? L10n.text("Transcribing", "စာသားပြောင်းနေတယ်", "note page") : L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "note page")
            pressAction: card.busy ? null : card.retryAction
        }
    }
}
