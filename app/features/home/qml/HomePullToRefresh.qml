import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Home

// Pull to refresh over the home list: dragging it well past its top, with the mouse or a touchpad, reloads
// the screen, with a spinner until the reload ends or gives up. Place it over the flickable.
Item {
    id: pull

    required property Flickable flickable
    required property HomeScreenModel model
    property bool refreshing: false
    // How far past the top a drag must go to refresh.
    readonly property real pullDistance: 72
    readonly property real overshoot: flickable.originY - flickable.contentY - flickable.topMargin

    objectName: "homePullToRefresh"
    height: 48

    function trigger() {
        if (refreshing)
            return
        refreshing = true
        model.refresh()
    }

    Connections {
        target: pull.flickable
        function onDragEnded() {
            if (pull.overshoot > pull.pullDistance)
                pull.trigger()
        }
    }
    Connections {
        target: pull.model
        function onRefreshFinished() { pull.refreshing = false }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 32
        height: 32
        running: pull.refreshing
        visible: running || pull.overshoot > 8
        palette.dark: AppTheme.colors.primary
    }
}
