import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.NotePlayerBar

// The position, the scrubber across the remaining width, the duration.
RowLayout {
    id: root

    required property PlaybackProps props
    property real barHeight: 44

    spacing: 8

    Text {
        objectName: "positionText"
        text: PlayerBarTexts.time(root.props.positionMs)
        color: AppTheme.colors.textSecondary
        font.pixelSize: 12
    }
    WaveformScrubber {
        objectName: "scrubber"
        Layout.fillWidth: true
        Layout.preferredHeight: root.barHeight
        barHeight: root.barHeight
        noteId: root.props.noteId
        audioPath: root.props.audioPath
        positionMs: root.props.positionMs
        durationMs: root.props.durationMs
        reducedMotion: root.props.reducedMotion
        onSeek: target => root.props.seek(target)
    }
    Text {
        objectName: "durationText"
        text: PlayerBarTexts.time(root.props.durationMs)
        color: AppTheme.colors.textSecondary
        font.pixelSize: 12
    }
}
