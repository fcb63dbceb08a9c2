import QtQuick
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// The learning area at "/learn": the title and the guide list, at most 720 wide from 600 on.
Rectangle {
    id: screen
    objectName: "LearnScreen"

    color: AppTheme.colors.pageBackground

    CommunityRoutes { id: routes }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "learnBack"
            visible: routes.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => routes.back()
        }
        Text {
            anchors.left: parent.left
            anchors.leftMargin: routes.canGoBack ? 56 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Learn", "လေ့လာရန်", "learning area")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleLarge.font.pixelSize, Font.ExtraBold)
        }
        OfflineAppBarIcon {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    GuideList {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.width >= 600 ? Math.min(screen.width, 720) : screen.width
    }
}
