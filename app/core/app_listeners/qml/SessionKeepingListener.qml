import QtQuick
import Corvella.AppListeners

// Tells the person once when their sign-in cannot be kept past this run (no keyring), as a toast of the
// window. Draws nothing of its own.
Item {
    id: layer
    default property alias content: holder.data
    anchors.fill: parent

    SessionKeepingNoticeModel {
        context: layer
    }

    Item {
        id: holder
        objectName: layer.objectName + "Content"
        anchors.fill: parent
    }
}
