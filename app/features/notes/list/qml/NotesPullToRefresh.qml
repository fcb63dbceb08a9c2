import QtQuick
import QtQuick.Controls
import Corvella.NotesList

// Pull to refresh for a list of notes: dragging the flickable well past its top refreshes the notes, with a
// spinner until the refresh ends. Place it over the flickable.
Item {
    id: pull

    required property Flickable flickable
    required property NotesScreenModel notes
    property bool refreshing: false
    // How far past the top a drag must go to refresh.
    readonly property real pullDistance: 72
    readonly property real overshoot: flickable.originY - flickable.contentY - flickable.topMargin

    objectName: "notesPullToRefresh"
    height: 48

    function trigger() {
        if (refreshing)
            return
        refreshing = true
        notes.refresh()
    }

    Connections {
        target: pull.flickable
        function onDragEnded() {
            if (pull.overshoot > pull.pullDistance)
                pull.trigger()
        }
    }
    Connections {
        target: pull.notes
        function onRefreshFinished() { pull.refreshing = false }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 32
        height: 32
        running: pull.refreshing
        visible: running || pull.overshoot > 8
        palette.dark: NotesListLook.refresh()
    }
}
