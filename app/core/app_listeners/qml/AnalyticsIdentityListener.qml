import QtQuick
import Corvella.AppListeners

// Keeps the analytics user and its properties in step with sign-in and the profile. Draws nothing of its own.
Item {
    id: layer
    default property alias content: holder.data
    anchors.fill: parent

    AnalyticsIdentityListenerModel {}

    Item {
        id: holder
        objectName: layer.objectName + "Content"
        anchors.fill: parent
    }
}
