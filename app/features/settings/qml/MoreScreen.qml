import QtQuick
import Corvella.Theme
import Corvella.Settings

// "/settings" (and the fourth tab while the community has none): the settings list alone in a narrow window,
// the settings frame with the account page beside the list from the frame's width.
Item {
    id: screen

    property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool framed: SettingsLayout.framed(windowWidth)

    objectName: "MoreScreen"

    Loader {
        anchors.fill: parent
        sourceComponent: screen.framed ? frameView : aloneView
    }
    Component {
        id: aloneView
        MoreList { windowWidth: screen.windowWidth }
    }
    Component {
        id: frameView
        SettingsTwoPane {
            row: "account"
            root: true
            animateEntry: false
            windowWidth: screen.windowWidth
            AccountScreen { anchors.fill: parent }
        }
    }
}
