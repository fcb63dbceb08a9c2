import QtQuick
import Corvella.NoteSync

// Keeps the notes in step with the backend while the app runs. Draws nothing of its own.
Item {
    id: layer
    default property alias content: holder.data
    anchors.fill: parent

    NoteSyncListenerModel {
        window: layer.Window.window
    }

    Item {
        id: holder
        objectName: layer.objectName + "Content"
        anchors.fill: parent
    }
}
