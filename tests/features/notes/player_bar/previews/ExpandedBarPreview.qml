import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.NotePlayerBar

// The full bar of a note without text: idle with a trimmed recording, and busy (no trim button).
Rectangle {
    color: AppTheme.colors.pageBackground

    PlaybackProps {
        id: idle
        positionMs: 65000
        durationMs: 750000
        speed: 1
        reducedMotion: true
    }
    PlaybackProps {
        id: playing
        positionMs: 3725000
        durationMs: 4210000
        isPlaying: true
        speed: 1.5
        reducedMotion: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        ExpandedBar {
            Layout.fillWidth: true
            props: idle
            trimmed: true
            trimAction: function() {}
        }
        ExpandedBar {
            Layout.fillWidth: true
            props: playing
            busy: true
        }
        Item { Layout.fillHeight: true }
    }
}
