import QtQuick

// Stands in for the recorder panel and the recording dock until the recorder's views take their place: it
// shows nothing and takes no space, and finishes the recording when asked to, so that the record command and
// the stand-in record button can end what they started.
Item {
    id: panel
    objectName: "emptyRecorderPanel"
    property var shell: null
    implicitHeight: 0
    height: 0

    Connections {
        target: panel.shell
        function onFinishRequested() { panel.shell.finishRecordingNow() }
    }
}
