import QtQuick
import Corvella.Theme
import Corvella.AudioTrimSheet

// The trim sheet over a page, for a 65 s recording trimmed earlier to 0:02 … 1:00 and already transcribed,
// with a playhead in the kept range. The waveform shows its placeholder bars (no recording on disk).
Rectangle {
    color: AppTheme.colors.pageBackground

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    Rectangle {
        id: card
        width: Math.min(parent.width, 560)
        height: sheet.implicitHeight + 24
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        radius: 24
        color: AppTheme.components.sheetBackground

        AudioTrimSheet {
            id: sheet
            width: card.width
            height: implicitHeight
            noteId: "preview-note"
            filePath: "/nonexistent/preview-note.m4a"
            durationSeconds: 65.4
            savedStartMs: 2000
            savedEndMs: 60000
            hasText: true
            reducedMotion: true
            Component.onCompleted: sheet.sheet.seek(24000)
        }
    }
}
