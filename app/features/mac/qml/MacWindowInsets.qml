import QtQuick
import Corvella.Mac

// The outermost layer around every page: keeps the content clear of the host's title bar outside full
// screen, follows whether the window can be seen, and carries out the host's Edit-menu commands.
Item {
    id: insets
    default property alias content: holder.data
    anchors.fill: parent
    readonly property alias insetsState: windowState

    MacWindowInsetsState {
        id: windowState
        window: insets.Window.window
    }

    Item {
        id: holder
        objectName: insets.objectName + "Content"
        anchors.fill: parent
        anchors.topMargin: windowState.topInset
    }
}
