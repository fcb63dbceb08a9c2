import QtQuick
import Corvella.Theme
import Corvella.NoteAppend

// The append sheet as it opens, before a recording starts, at the foot of the window.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    AppendRecordingSheet {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 560)
    }
}
