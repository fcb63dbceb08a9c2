import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.AudioDiagnostics

// What the note's last transcription measured: its path, the source beside the upload, how much smaller the
// upload was, and each stage's time. Nothing while the note has no record.
Column {
    id: panel

    property string noteId: ""
    // The record's texts (TranscriptionMetricsModel.panel); the note's own unless given.
    property var record: metrics.panel
    readonly property bool hasRecord: !!record && record.pathLine !== undefined

    visible: hasRecord
    spacing: 8

    TranscriptionMetricsModel {
        id: metrics
        noteId: panel.noteId
        languageCode: L10n.languageCode
    }

    RowLayout {
        width: panel.width
        spacing: 8
        Text { text: "⏱"; font.pixelSize: 14 }
        Text {
            Layout.fillWidth: true
            text: L10n.text("Last transcription metrics", "နောက်ဆုံး transcription metrics")
            font.bold: true
            font.pixelSize: 14
            color: AppTheme.colors.textPrimary
        }
        Text {
            objectName: "metricsAgo"
            text: panel.hasRecord ? panel.record.ago : ""
            font.pixelSize: 11
            color: AppTheme.colors.textSecondary
        }
    }
    Text {
        objectName: "metricsPath"
        width: panel.width
        wrapMode: Text.Wrap
        text: panel.hasRecord ? panel.record.pathLine : ""
        font.pixelSize: 12
        color: AppTheme.colors.textSecondary
    }

    RowLayout {
        visible: panel.hasRecord && panel.record.showCompare
        width: panel.width
        spacing: 8
        MetricsColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            caption: L10n.text("Source", "အရင်းအမြစ်")
            duration: panel.hasRecord ? panel.record.sourceDuration : ""
            sampleRate: panel.hasRecord ? panel.record.sourceSampleRate : ""
            size: panel.hasRecord ? panel.record.sourceSize : ""
        }
        Text { text: "→"; font.pixelSize: 16; color: AppTheme.colors.textSecondary }
        MetricsColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            caption: "Uploaded"
            duration: panel.hasRecord ? panel.record.uploadedDuration : ""
            sampleRate: panel.hasRecord ? panel.record.uploadedSampleRate : ""
            size: panel.hasRecord ? panel.record.uploadedSize : ""
        }
    }
    Text {
        objectName: "metricsFooter"
        visible: panel.hasRecord && panel.record.footer !== ""
        width: panel.width
        text: panel.hasRecord ? panel.record.footer : ""
        font.pixelSize: 12
        font.bold: true
        color: metrics.footerColor(panel.hasRecord && panel.record.footerGood, AppTheme.dark)
    }

    Text {
        text: "Timings"
        font.pixelSize: 12
        font.bold: true
        color: AppTheme.colors.textSecondary
    }
    MetricLine { width: panel.width; caption: "Enhance"; value: panel.hasRecord ? panel.record.enhance : "" }
    MetricLine { width: panel.width; caption: L10n.text("Upload", "တင်ပို့", "audio tools"); value: panel.hasRecord ? panel.record.upload : "" }
    MetricLine { width: panel.width; caption: "AI"; value: panel.hasRecord ? panel.record.ai : "" }
    Rectangle { width: panel.width; height: 1; color: AppTheme.components.divider }
    MetricLine {
        objectName: "metricsTotal"
        width: panel.width
        caption: "TOTAL"
        value: panel.hasRecord ? panel.record.total : ""
        strong: true
    }
}
