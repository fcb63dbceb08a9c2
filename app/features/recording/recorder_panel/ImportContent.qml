import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.RecorderPanel

// The card in import mode: the audio import's own content (pick a file, see what was chosen), then Close, which
// leaves import mode, and, once a file is ready, Transcribe, which hands it to the import.
Column {
    id: content

    property QtObject controller: null
    // The import the content shows; the app's own unless a preview or a test gives one.
    property alias notifier: importContent.notifier

    spacing: 12

    AudioImportContent {
        id: importContent
        width: parent.width
    }

    Row {
        width: parent.width
        spacing: 12

        PillButton {
            objectName: "importClose"
            width: transcribe.visible ? (parent.width - parent.spacing) / 2 : parent.width
            implicitHeight: 52
            kind: PillStyle.Secondary
            text: L10n.text("Close", "ပိတ်ရန်", "recorder panel")
            pressAction: () => content.controller.exitImportMode()
        }
        PillButton {
            id: transcribe
            objectName: "importTranscribe"
            // Its label keeps to one line: the glyph gives way first, then the label's size (Burmese in a
            // narrow window).
            readonly property real labelRoom: width - leftPadding - rightPadding
            readonly property bool glyphFits: labelMetrics.advanceWidth + 28 <= labelRoom
            width: (parent.width - parent.spacing) / 2
            implicitHeight: 52
            leftPadding: 14
            rightPadding: 14
            visible: importContent.model.canTranscribe
            kind: PillStyle.Primary
            iconText: glyphFits ? PanelLook.glyph("sparkle") : ""
            labelSize: glyphFits || labelMetrics.advanceWidth <= labelRoom ? 0 : 14
            text: L10n.text("Transcribe", "စာသားပြောင်းမယ်", "recorder panel")
            pressAction: () => content.controller.pressTranscribe()

            TextMetrics {
                id: labelMetrics
                text: transcribe.text
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: PillStyle.labelSize(52, 0)
                font.weight: Font.Bold
            }
        }
    }
}
