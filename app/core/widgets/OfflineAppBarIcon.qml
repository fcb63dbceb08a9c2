import QtQuick
import Corvella.Widgets
import Corvella.Theme
import QtQuick.Templates as T
import Corvella.Network

// The network-state button of app bars: once the offline banner has been folded away while offline or
// blocked, a small amber icon stays; a tap unfolds the banner again. Otherwise it takes no space.
T.AbstractButton {
    id: root

    // The state it shows; follows the app's network state unless set (tests, previews).
    property string status: NetworkState.status
    property bool bannerCollapsed: NetworkState.offlineBannerCollapsed
    readonly property bool shown: status !== "online" && bannerCollapsed
    readonly property string tooltip: SmallControls.offlineIconTooltip(status)

    visible: shown
    implicitWidth: shown ? 16 + 12 : 0
    implicitHeight: shown ? 16 + 16 : 0
    leftPadding: 6
    rightPadding: 6
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.ignored: !shown
    onClicked: NetworkState.offlineBannerCollapsed = false
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 6
        color: "transparent"
        border.width: root.visualFocus ? 1 : 0
        border.color: AppTheme.colors.warning
    }
    contentItem: Text {
        // Stand-in marks until the app's icon set arrives: lock for blocked, cloud for offline. Set only while
        // shown: the marks come from a fallback font, which laying them out while hidden would load at start.
        text: !root.visible ? "" : root.status === "blocked" ? "\u{1F512}" : "\u2601"
        color: AppTheme.colors.warning
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ToolTipArea {
        anchors.fill: parent
        text: root.shown ? root.tooltip : ""
    }
}
