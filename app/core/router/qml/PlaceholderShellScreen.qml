import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Router
import Corvella.Theme
import Corvella.AppRouter
import Corvella.ConnectivityBanner

// Stands for the shell until it is built: the four tabs' navigators as an indexed stack, each keeping its
// pages while another is shown, and a row of buttons that switch tabs.
Rectangle {
    id: shell
    property string routeName
    property string screenName
    property var screenArguments: ({})
    readonly property var tabLocations: ["/", "/notes", "/chat", "/community"]
    objectName: "PlaceholderShellScreen"
    color: AppTheme.colors.pageBackground

    // The connectivity banner over the body, as the shell has it.
    ConnectivityBanner {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabs.top }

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
        color: AppTheme.colors.navBackground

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
