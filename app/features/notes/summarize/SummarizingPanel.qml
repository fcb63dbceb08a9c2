import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes
import Corvella.L10n
import Corvella.NoteSummarize
import Corvella.WindowVisibility

// The progress of a summary: for one asked for on a simple note (manual) the single step "Summarizing"; for
// one that comes by itself, the rail Upload, Transcript, Summary over a placeholder, or, once failed, the
// finished steps before the failed one. A failure adds what went wrong and Try again.
Rectangle {
    id: panel

    property bool failed: false
    property bool manual: false
    property var retryAction: null
    readonly property bool dark: AppTheme.dark
    readonly property bool showsSteps: failed || manual

    implicitHeight: column.implicitHeight + 32
    radius: 14
    color: SummarizeLook.panelFill(dark)
    border.width: 1
    border.color: SummarizeLook.panelBorder(dark)

    Column {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 0

        TranscribeStepsColumn {
            objectName: "summarySteps"
            visible: panel.showsSteps
            width: parent.width
            steps: {
                const last = { label: L10n.text("Summarizing", "အနှစ်ချုပ်နေပါတယ်"),
                               state: panel.failed ? TranscribeStep.Error : TranscribeStep.Active }
                if (panel.manual)
                    return [last]
                return [{ label: L10n.text("Preparing audio", "အသံ ပြင်ဆင်နေတယ်"), state: TranscribeStep.Done },
                        { label: L10n.text("Transcribing", "စာသားပြောင်းနေတယ်", "summarize panel"), state: TranscribeStep.Done },
                        { label: L10n.text("Refining", "သပ်ရပ်အောင် ပြင်ပေးနေတယ်", "summarize panel"), state: TranscribeStep.Done },
                        last]
            }
        }

        ProgressRail {
            objectName: "summaryRail"
            visible: !panel.showsSteps
            width: parent.width
            steps: [L10n.text("Upload", "တင်ပို့", "summarize panel"), L10n.text("Transcript", "စာသား"), L10n.text("Summary", "အနှစ်ချုပ်")]
            currentIndex: 2
            status: L10n.text("Summarizing…", "အနှစ်ချုပ်နေပါတယ်…", "summary panel")
            reducedMotion: AppMotion.reduced
        }
        Item { visible: !panel.showsSteps; width: 1; height: 16 }
        SummarySkeleton {
            visible: !panel.showsSteps
            width: parent.width
        }

        Item { visible: panel.failed; width: 1; height: 12 }
        Text {
            objectName: "summaryFailedMessage"
            visible: panel.failed
            width: parent.width
            text: L10n.text("Couldn't create the summary. Check your connection and try again.",
                            "အနှစ်ချုပ် ထုတ်လို့ မရပါဘူး။ အင်တာနက်ချိတ်ဆက်မှုကို စစ်ပြီး ထပ်ကြိုးစားကြည့်ပါ။")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: SummarizeLook.mutedInk(panel.dark)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
        }
        PillButton {
            objectName: "summaryTryAgain"
            visible: panel.failed
            kind: PillStyle.Text
            implicitHeight: 40
            leftPadding: 4
            iconText: "\u21BB"
            text: L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "summarize panel")
            pressAction: panel.retryAction
        }
    }
}
