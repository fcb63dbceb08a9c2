import QtQuick
import Corvella.AppListeners

// Hands a file shared into the app to the audio import once a user is signed in. Draws nothing of its own.
Item {
    id: layer
    default property alias content: holder.data
    anchors.fill: parent

    SharedAudioListenerModel {}

    Item {
        id: holder
        objectName: layer.objectName + "Content"
        anchors.fill: parent
    }
}
