import QtQuick
import Corvella.AppListeners

// Keeps the background upload queue of recordings moving. Draws nothing of its own.
Item {
    id: layer
    default property alias content: holder.data
    anchors.fill: parent

    BackgroundUploadListenerModel {
        window: layer.Window.window
    }

    Item {
        id: holder
        objectName: layer.objectName + "Content"
        anchors.fill: parent
    }
}
