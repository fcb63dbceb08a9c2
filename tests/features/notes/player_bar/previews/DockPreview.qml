import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.NotePlayerBar

// The dock under a note page: folded with the play chip at a paused position, and with its controls open.
Rectangle {
    color: AppTheme.colors.pageBackground

    PlaybackProps {
        id: playback
        positionMs: 200000
        durationMs: 750000
        isPlaying: true
        reducedMotion: true
    }
    Component {
        id: chip
        DockPlayChip {
            isPlaying: playback.isPlaying
            positionMs: playback.positionMs
            durationMs: playback.durationMs
        }
    }
    Component {
        id: freshChip
        DockPlayChip {
            durationMs: playback.durationMs
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 24
        Item { Layout.fillHeight: true }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            DockPlayback {
                Layout.fillWidth: true
                props: playback
            }
            PreviewAskBar {
                Layout.fillWidth: true
                leading: freshChip
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: openDock.implicitHeight
                color: AppTheme.colors.surface
                DockPlayback {
                    id: openDock
                    width: parent.width
                    props: playback
                    expanded: true
                }
            }
            PreviewAskBar {
                Layout.fillWidth: true
                leading: chip
            }
        }
    }
}
