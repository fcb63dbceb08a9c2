import QtQuick
import QtQuick.Layouts
import Corvella.NotePlayerBar

// The dock's upper part while the recording is only in the cloud: why a download failed, over the edge
// that shows how far a download has come.
ColumnLayout {
    id: root

    property bool downloading: false
    property real progress: -1
    property string errorText: ""
    property bool reducedMotion: false

    signal retry()

    spacing: 0

    FetchErrorRow {
        Layout.fillWidth: true
        Layout.margins: 8
        visible: root.errorText !== ""
        text: root.errorText
        onRetry: root.retry()
    }
    DockEdge {
        Layout.fillWidth: true
        value: Math.max(0, root.progress)
        indeterminate: root.downloading && root.progress < 0
        reducedMotion: root.reducedMotion
    }
}
