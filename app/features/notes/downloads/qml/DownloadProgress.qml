import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.NoteDownloads

// One download: while a recording is fetched from the cloud, a centred spinner blocks the window, and a tap
// outside does not close it.
Item {
    id: root
    objectName: "downloadRun"
    anchors.fill: parent

    property var note: null
    signal finished()

    function start(format) { flow.download(root, format) }

    NoteDownloadFlow {
        id: flow
        note: root.note
        Component.onCompleted: attachTo(root)
        onFinished: root.finished()
    }

    Popup {
        objectName: "downloadFetching"
        visible: flow.fetching
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        padding: 24
        background: Rectangle { radius: 16; color: AppTheme.components.dialogBackground }
        contentItem: Spinner {
            implicitWidth: 36
            implicitHeight: 36
            color: AppTheme.colors.primary
            strokeWidth: 3
        }
    }
}
