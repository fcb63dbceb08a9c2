import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.NotePlayerBar

// The floating bar of a note with text: folded, and opened into its controls.
Rectangle {
    color: AppTheme.colors.pageBackground

    PlaybackProps {
        id: playback
        positionMs: 65000
        durationMs: 750000
        speed: 1.25
        reducedMotion: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 24
        CollapsedBar {
            Layout.fillWidth: true
            props: playback
        }
        CollapsedBar {
            Layout.fillWidth: true
            props: playback
            expanded: true
        }
        Item { Layout.fillHeight: true }
    }
}
