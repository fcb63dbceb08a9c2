import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Router
import Corvella.Theme
import Corvella.AppRouter
import Corvella.ConnectivityBanner
import Corvella.SidePages

// Stands for the shell until it is built: the four tabs' navigators as an indexed stack, each keeping its
// pages while another is shown; on wide windows the sidebar beside them, which folds to its rail on the Ask
// AI tab and under a folding side page, otherwise a row of buttons that switch tabs.
Rectangle {
    id: shell
    property string routeName
    property string screenName
    property var screenArguments: ({})
    readonly property var tabLocations: ["/", "/notes", "/chat", "/community"]
    objectName: "PlaceholderShellScreen"
    color: AppTheme.colors.pageBackground
    readonly property bool wide: width >= 600
    readonly property bool fold: AppRouter.router.currentBranch === 2 || SidePages.topFoldsNav
    readonly property real sideNavWidth: SideNavLayout.width(width, fold, SideNavLayout.collapsed)

    Loader {
        id: sideNav
        active: shell.wide
        width: shell.sideNavWidth
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        source: AppRouter.sideNavComponent
        onLoaded: {
            item.rail = Qt.binding(() => SideNavLayout.isRail(shell.fold, shell.width, SideNavLayout.collapsed))
            item.currentBranch = Qt.binding(() => AppRouter.router.currentBranch)
            item.place = Qt.binding(() => SidePages.topPlace)
            item.windowWidth = Qt.binding(() => shell.width)
        }
    }

    // The connectivity banner over the body, as the shell has it.
    ConnectivityBanner {
        anchors { left: sideNav.active ? sideNav.right : parent.left; right: parent.right; top: parent.top; bottom: tabs.visible ? tabs.top : parent.bottom }

        StackLayout {
            id: branches
            anchors.fill: parent
            currentIndex: AppRouter.router.currentBranch

            Repeater {
                model: AppRouter.router.branchCount
                NavigatorView {
                    required property int index
                    objectName: "branch" + index
                    navigator: AppRouter.router.branchNavigator(index)
                    pageDelegate: Component { AppPage {} }
                }
            }
        }
    }

    Rectangle {
        id: tabs
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56
        visible: !shell.wide
        color: AppTheme.components.navBackground

        Row {
            anchors.centerIn: parent
            spacing: 8
            Repeater {
                model: shell.tabLocations
                Button {
                    required property int index
                    required property string modelData
                    objectName: "tab" + index
                    text: modelData
                    flat: index !== AppRouter.router.currentBranch
                    onClicked: AppRouter.router.goBranch(index)
                }
            }
        }
    }
}
