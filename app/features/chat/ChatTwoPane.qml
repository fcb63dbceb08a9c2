import QtQuick
import Corvella.Theme
import Corvella.SidePages
import Corvella.Chat

// The chat of a two-pane window: the conversations as a list pane (320 wide from a 1100-wide window, else
// 290) with the open one marked, a divider, and the conversation under a PaneRoot, so it leaves out its back
// button. Only the conversation's side enters; the list stays where it is.
Item {
    id: frame

    property string frameName
    property var sessionId
    // The conversation route's frame enters; the one the chat tab builds for its newest conversation does not.
    property bool animateEntry: true
    readonly property Item contentArea: pane
    property real windowWidth: Window.window ? Window.window.width : width
    default property alias paneContent: pane.data

    objectName: "ChatTwoPane"

    Loader {
        id: list
        objectName: "chatTwoPaneList"
        width: frame.windowWidth >= 1100 ? 320 : 290
        height: parent.height
        // Loaded by its address: the tab's own screen builds this frame in its two-pane form.
        Component.onCompleted: setSource("ChatScreen.qml", {
            listOnly: true,
            selectedId: Qt.binding(() => frame.sessionId ? String(frame.sessionId) : "")
        })
    }
    Rectangle {
        id: divider
        anchors.left: list.right
        width: 1
        height: parent.height
        color: AppTheme.components.divider
        opacity: 0.5
    }
    Item {
        id: side
        anchors { left: divider.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        clip: true

        Item {
            id: slide
            width: parent.width
            height: parent.height
            PaneRoot {
                anchors.fill: parent
                Item {
                    id: pane
                    objectName: "chatTwoPanePane"
                    anchors.fill: parent
                }
            }
        }
    }

    Component.onCompleted: if (frame.animateEntry && SidePages.animate) entrance.start()

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: slide; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "x"; from: side.width * 0.03; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
}
