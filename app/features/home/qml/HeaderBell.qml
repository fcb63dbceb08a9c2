import QtQuick
import Corvella.NotificationBell
import Corvella.SidePages

// The bell of a page header, shown only where the sidebar carries none: a window under 600 wide has no
// sidebar, and a rail has no account row.
Item {
    id: header
    // The page folds the sidebar to a rail (the settings list does; the home header does not).
    property bool foldsNavigation: false
    property real leftInset: 0

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool sidebarShowsBell: windowWidth >= 600
                                             && !SideNavLayout.isRail(foldsNavigation, windowWidth, SideNavLayout.collapsed)

    visible: !sidebarShowsBell
    implicitWidth: visible ? leftInset + bell.implicitWidth : 0
    implicitHeight: visible ? bell.implicitHeight : 0

    NotificationBellButton {
        id: bell
        objectName: "headerBell"
        x: header.leftInset
    }
}
