import QtQuick
import Corvella.Theme
import Corvella.SidePages
import Corvella.Settings

// The settings frame of a wide window: the settings list with the open page's row tinted, a divider, and the
// page. A root page stands under a PaneRoot and so leaves out its back button. Only the page side enters.
Item {
    id: frame

    property string frameName
    property string row
    property bool root: true
    property var sessionId
    // The routes' frames enter; the one MoreScreen builds comes with its page.
    property bool animateEntry: true
    // A root page stands under the PaneRoot; a page pushed from it does not.
    readonly property Item contentArea: root ? rootPane : plainPane
    property real windowWidth: Window.window ? Window.window.width : width
    // MoreScreen's account page, always the pane's root.
    default property alias paneContent: rootPane.data

    objectName: "SettingsTwoPane"

    MoreList {
        id: list
        objectName: "settingsFrameList"
        width: SettingsLayout.listWidth(frame.windowWidth)
        height: parent.height
        selectedRow: frame.row
        windowWidth: frame.windowWidth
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
                visible: frame.root
                Item {
                    id: rootPane
                    objectName: "settingsFramePane"
                    anchors.fill: parent
                }
            }
            Item {
                id: plainPane
                objectName: "settingsFramePane"
                anchors.fill: parent
                visible: !frame.root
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
