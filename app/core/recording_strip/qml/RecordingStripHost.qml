import QtQuick
import Corvella.Theme
import Corvella.RecordingStrip

// Puts the recording strip above every routed page while a recording runs away from the shell; the pages
// fill the height below it.
Item {
    id: host
    default property alias content: contentHolder.data
    anchors.fill: parent
    readonly property var strip: stripModel.strip
    readonly property bool stripShown: strip ? strip.showing : false

    RecordingStripModel {
        id: stripModel
        window: host.Window.window
    }
    Binding { target: host.strip; property: "windowWidth"; value: host.Window.width; when: host.strip !== null }
    Binding { target: host.strip; property: "dark"; value: AppTheme.dark; when: host.strip !== null }

    Item {
        id: slot
        objectName: "stripSlot"
        width: parent.width
        height: host.stripShown ? stripLoader.implicitHeight : 0
        clip: true
        // The strip exists only while it shows: most runs never record, and the app's first frame should not
        // wait for it.
        Loader {
            id: stripLoader
            width: slot.width
            active: host.stripShown
            sourceComponent: RecordingStrip {
                objectName: "recordingStrip"
                width: slot.width
                height: implicitHeight
                model: host.strip
                onTapped: host.strip.returnToRecorder()
            }
        }
    }

    Item {
        id: contentHolder
        objectName: "stripContent"
        anchors.top: slot.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
