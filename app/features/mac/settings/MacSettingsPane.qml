import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages

// The frame of a desktop settings pane: a top bar with the title and, when the pane is a page of its own, a
// back arrow; under it the pane's cards in a scrolling column.
Rectangle {
    id: pane

    property string title: ""
    // Called by the back arrow.
    property var backAction: null
    default property alias content: column.data

    color: AppTheme.colors.pageBackground

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "macPaneBack"
            // The right-hand side of the two-pane frame has no page to go back to.
            visible: !pane.PaneRoot.present
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconText: "\u2190"
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => { if (typeof pane.backAction === "function") pane.backAction() }
        }
        Text {
            objectName: "macPaneTitle"
            anchors.centerIn: parent
            text: pane.title
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
            Accessible.role: Accessible.Heading
        }
    }

    Flickable {
        id: flick
        objectName: "macPaneList"
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (flick.width - width) / 2
            y: 8
            width: Math.min(flick.width - 32, 680)
            spacing: 12
        }
    }
}
