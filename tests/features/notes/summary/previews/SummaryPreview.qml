import QtQuick
import Corvella.Theme
import Corvella.NoteSummary

// The summary card with an English summary and its edit hint, a Burmese summary with its editor open, a
// translated and hand-edited summary, a regeneration running and a note without a summary; beside them the
// re-summarize sheet. One column below 905 pixels, two from there.
Rectangle {
    id: gallery
    width: 390
    height: 2000
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Component.onCompleted: {
        SummarySamples.showRegenerating("burmese")
        SummarySamples.showEditing("editing")
    }

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? (width - 16) / 2 : width

        Column {
            width: parent.columnWidth
            spacing: 16
            SummaryCard { width: parent.width; note: SummarySamples.note("summary") }
            SummaryCard { width: parent.width; note: SummarySamples.note("editing") }
            SummaryCard { width: parent.width; note: SummarySamples.note("translatedEdited") }
            SummaryCard { width: parent.width; note: SummarySamples.note("burmese") }
            SummaryCard { width: parent.width; note: SummarySamples.note("empty") }
        }
        Column {
            width: parent.columnWidth
            spacing: 16
            Rectangle {
                width: parent.width
                height: sheet.implicitHeight
                radius: 16
                color: AppTheme.colors.surface
                SummaryLengthSheet { id: sheet; width: parent.width; startingLanguage: "THAI"; edited: true }
            }
        }
    }
}
