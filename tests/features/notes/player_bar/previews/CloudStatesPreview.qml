import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// Without a local copy: downloading by itself, a failed download, the download chip in a floating and an
// inline card, the chip in the dock while downloading, and a removed recording.
Rectangle {
    color: AppTheme.colors.pageBackground

    Component {
        id: downloadChip
        DockCloudChip { noteDurationMs: 750000 }
    }
    Component {
        id: downloadingChip
        DockCloudChip { downloading: true; progress: 0.42 }
    }
    Component {
        id: removedChip
        AudioRemovedChip {}
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        CloudAudioLoadingBar {
            Layout.fillWidth: true
            progress: 0.42
            reducedMotion: true
        }
        CloudAudioErrorBar {
            Layout.fillWidth: true
            text: PlayerBarTexts.fetchError("offline", L10n.languageCode)
        }
        RowLayout {
            spacing: 12
            FloatingAudioCard {
                chip: downloadChip
            }
            FloatingAudioCard {
                chip: removedChip
            }
        }
        FloatingAudioCard {
            Layout.fillWidth: true
            inlineCard: true
            chip: downloadChip
            errorText: PlayerBarTexts.fetchError("missing", L10n.languageCode)
        }
        Item { Layout.fillHeight: true }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: -16
            Layout.rightMargin: -16
            Layout.bottomMargin: -16
            spacing: 0
            DockCloudStrip {
                Layout.fillWidth: true
                downloading: true
                progress: 0.42
                reducedMotion: true
            }
            PreviewAskBar {
                Layout.fillWidth: true
                leading: downloadingChip
            }
        }
    }
}
