import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.AudioDiagnostics
import Corvella.L10n

// The diagnostics' parts as the opened section lays them out: a metrics record, the playground opened, the
// original and the preview cards (one with a waveform error), the chips and the buttons.
Rectangle {
    color: AppTheme.colors.pageBackground

    AudioDiagnosticsModel {
        id: diagnostics
        noteId: "preview-note"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(parent.width - 32, 560)
            spacing: 12

            TranscriptionMetricsPanel {
                Layout.fillWidth: true
                record: ({ ago: "1h ago", pathLine: "Voice memo (job path) · profile close-talk · validator ok",
                           showCompare: true, sourceDuration: "2:00", sourceSampleRate: "32 kHz",
                           sourceSize: "976.6 KB", uploadedDuration: "1:30", uploadedSampleRate: "16 kHz",
                           uploadedSize: "390.6 KB", footer: "-25% duration · -60% bytes", footerGood: true,
                           enhance: "1.23 s", upload: "800 ms", ai: "4.00 s", total: "6.03 s" })
            }
            PlaygroundPanel {
                Layout.fillWidth: true
                state: diagnostics.state
                expanded: true
            }
            DiagPlayer {
                Layout.fillWidth: true
                label: L10n.text("Original (m4a)", "မူရင်း (m4a)")
                sizeText: "976.6 KB"
                peaks: [0.2, 0.5, 0.9, 0.4, 0.7, 0.3, 0.8, 0.6, 0.2, 0.5, 0.9, 0.4, 0.6, 0.3, 0.7, 0.5]
            }
            DiagPlayer {
                Layout.fillWidth: true
                label: L10n.text("Enhanced (mp3)", "ပြုပြင်ထားတာ (mp3)")
                sizeText: "390.6 KB"
                meta: "ffmpeg 1.23s · 2:00 · 16 kHz"
                peaksError: "Exception: decoder crashed"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                PlaygroundChip {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "✎"
                    caption: "Style"
                    value: "Keep Original"
                }
                PlaygroundChip {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "◍"
                    caption: "Output"
                    value: diagnostics.state.languageDisplay(L10n.languageCode)
                    action: () => {}
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                PillButton {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    iconText: "⟳"
                    text: L10n.text("Regenerate", "ပြန်ထုတ်မယ်")
                    pressAction: () => {}
                }
                PillButton {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    kind: PillStyle.Secondary
                    iconText: "➜"
                    text: L10n.text("Re-transcribe", "ပြန် Transcribe လုပ်မယ်")
                    pressAction: () => {}
                }
            }
        }
    }
}
