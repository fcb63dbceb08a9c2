import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.AudioDiagnostics

// A developer's look at one note's recording (test builds and staff only): the last transcription's
// metrics, the filter playground, the original and an enhanced preview side by side, and a transcription of
// the note again from that preview. Without a recording on this device only the metrics show.
ColumnLayout {
    id: section

    property string noteId: ""
    property bool expanded: false
    readonly property var state: model.state
    readonly property bool busy: state ? state.busy : false

    visible: model.allowed
    spacing: 0

    function toggle() {
        expanded = !expanded
        if (expanded && state && model.hasEntry)
            state.renderOriginalWaveform(model.filePath)
    }

    function pickLanguage() {
        ModalSheets.showAppModalSheet(section, languagePicker, {
            isScrollControlled: true,
            sheetRadius: 16,
            properties: { initialCode: section.state.language }
        }).then(code => {
            if (code && section.state)
                section.state.chooseLanguage(code)
        })
    }

    AudioDiagnosticsModel {
        id: model
        noteId: section.noteId
    }
    Component {
        id: languagePicker
        LanguagePickerSheet { writeThrough: false }
    }

    TranscriptionMetricsPanel {
        visible: model.allowed && !model.hasEntry && hasRecord
        Layout.fillWidth: true
        noteId: section.noteId
    }

    Rectangle {
        objectName: "diagnosticsCard"
        visible: model.hasEntry
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 24
        radius: 14
        color: AppTheme.components.cardColor
        border.color: AppTheme.components.cardBorder

        ColumnLayout {
            id: cardColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12

            Item {
                objectName: "diagnosticsHeader"
                Layout.fillWidth: true
                implicitHeight: 32
                RowLayout {
                    anchors.fill: parent
                    spacing: 8
                    Text { text: "⚗"; font.pixelSize: 16; color: AppTheme.colors.textPrimary }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.text("Audio diagnostics (dev)", "အသံ စစ်ဆေးချက် (dev)")
                        font.bold: true
                        font.pixelSize: 14
                        color: AppTheme.colors.textPrimary
                    }
                    Text { text: section.expanded ? "⌃" : "⌄"; font.pixelSize: 16; color: AppTheme.colors.textSecondary }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: section.toggle()
                }
            }

            ColumnLayout {
                visible: section.expanded
                Layout.fillWidth: true
                spacing: 12

                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.components.divider }
                TranscriptionMetricsPanel {
                    Layout.fillWidth: true
                    noteId: section.noteId
                }
                PlaygroundPanel {
                    Layout.fillWidth: true
                    state: section.state
                    disabled: section.busy
                }
                DiagPlayer {
                    objectName: "originalPlayer"
                    Layout.fillWidth: true
                    label: L10n.text("Original (m4a)", "မူရင်း (m4a)")
                    filePath: model.filePath
                    sizeText: section.state ? section.state.originalSizeText : "—"
                    peaks: section.state ? section.state.originalPeaks : []
                    peaksLoading: section.state ? section.state.originalPeaksLoading : false
                    peaksError: section.state ? section.state.originalPeaksError : ""
                }
                // A new card for every new preview: each plays its own file with a player of its own.
                Repeater {
                    model: section.state && section.state.hasPreview ? [section.state.previewRevision] : []
                    delegate: previewCard
                }
                Component {
                    id: previewCard
                    DiagPlayer {
                        objectName: "previewPlayer"
                        Layout.fillWidth: true
                        label: L10n.text("Enhanced (mp3)", "ပြုပြင်ထားတာ (mp3)")
                        filePath: section.state.enhancedPath
                        sizeText: section.state.enhancedSizeText
                        meta: section.state.enhancedMeta
                        peaks: section.state.enhancedPeaks
                        peaksLoading: section.state.enhancedPeaksLoading
                        peaksError: section.state.enhancedPeaksError
                    }
                }
                RowLayout {
                    visible: section.state !== null && section.state.hasPreview
                    Layout.fillWidth: true
                    spacing: 8
                    PlaygroundChip {
                        objectName: "styleChip"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "✎"
                        caption: "Style"
                        value: section.state ? section.state.styleChipText : ""
                        action: !section.busy && model.stylePickerAvailable ? () => model.pickStyle(section) : null
                    }
                    PlaygroundChip {
                        objectName: "outputChip"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "◍"
                        caption: "Output"
                        value: section.state ? (section.state.language, section.state.languageDisplay(L10n.languageCode)) : ""
                        action: !section.busy ? () => section.pickLanguage() : null
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    PillButton {
                        objectName: "generateButton"
                        Layout.fillWidth: true
                        implicitHeight: 44
                        kind: PillStyle.Primary
                        busy: section.state !== null && section.state.generating
                        iconText: section.state && section.state.hasPreview ? "⟳" : "⚡"
                        text: section.state && section.state.generating ? L10n.text("Generating…", "ထုတ်နေပါတယ်…")
                              : section.state && section.state.hasPreview ? L10n.text("Regenerate", "ပြန်ထုတ်မယ်")
                              : L10n.text("Generate preview", "Preview ထုတ်မယ်")
                        pressAction: section.state && !section.busy ? () => section.state.generate(model.filePath) : null
                    }
                    PillButton {
                        objectName: "retranscribeButton"
                        visible: section.state !== null && section.state.hasPreview
                        Layout.fillWidth: true
                        implicitHeight: 44
                        kind: PillStyle.Secondary
                        busy: section.state !== null && section.state.transcribing
                        iconText: "➜"
                        text: section.state && section.state.transcribing ? "Transcribing…"
                              : L10n.text("Re-transcribe", "ပြန် Transcribe လုပ်မယ်")
                        pressAction: section.state && !section.busy ? () => section.state.transcribeFromPreview() : null
                    }
                }
                Text {
                    objectName: "generateError"
                    visible: text !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: section.state ? section.state.generateError : ""
                    font.pixelSize: 12
                    color: AppTheme.colors.errorText
                }
                Text {
                    objectName: "transcribeError"
                    visible: text !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: section.state ? section.state.transcribeError : ""
                    font.pixelSize: 12
                    color: AppTheme.colors.errorText
                }
            }
        }
    }
}
