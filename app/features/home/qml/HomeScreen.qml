import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.Home

// The home branch "/" of the shell: a greeting with this week's count, quick actions, the to-do preview, an
// empty-state card for a user without notes and the newest notes by day. On a wide window the quick actions
// and the side cards move to a column of their own beside the notes.
FocusScope {
    id: screen
    objectName: "HomeScreen"

    // Given by the router; the screen takes no arguments.
    property string routeName
    property string screenName
    property var screenArguments: ({})
    // The window's width decides the layout; a test or preview may set it.
    property real windowWidth: Window.window ? Window.window.width : width
    property real sidebarWidth: windowWidth >= 600 ? SideNavLayout.width(windowWidth, false, SideNavLayout.collapsed) : 0

    readonly property alias model: home

    HomeScreenModel {
        id: home
        windowWidth: screen.windowWidth
        sidebarWidth: screen.sidebarWidth
        onToast: (kind, message) => AppToast.error(screen, message)
        onNavigate: route => AppRouter.router.push(route)
        onGoTo: route => AppRouter.router.go(route)
        onNavigateAndWait: route => {
            AppRouter.router.push(route)
            waitingFor.route = AppRouter.router.location
        }
    }

    // A pushed page the screen waits for: when the location moves off it, the page has returned.
    Connections {
        id: waitingFor
        property string route: ""
        target: AppRouter.router
        enabled: route !== ""
        function onLocationChanged() {
            if (AppRouter.router.location === waitingFor.route)
                return
            waitingFor.route = ""
            home.tourClosed()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.pageBackground
    }

    Item {
        id: content
        objectName: "homeContent"
        anchors.horizontalCenter: parent.horizontalCenter
        width: home.maxContentWidth > 0 ? Math.min(parent.width, home.maxContentWidth) : parent.width
        height: parent.height

        Loader {
            anchors.fill: parent
            sourceComponent: home.twoColumns ? twoColumnsLayout : oneColumnLayout
        }
    }

    Component {
        id: oneColumnLayout
        HomeMainList {
            model: home
            twoColumns: false
        }
    }

    Component {
        id: twoColumnsLayout
        HomeColumns {
            model: home
        }
    }
}
