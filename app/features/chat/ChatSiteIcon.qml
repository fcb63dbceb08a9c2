import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.NetworkImages
import Corvella.Chat

// A web source's site icon from the favicon service; a generic globe while there is none or it fails.
Item {
    id: root

    property string domain

    implicitWidth: 20
    implicitHeight: 20

    Image {
        id: favicon
        objectName: "chatSiteFavicon"
        anchors.fill: parent
        source: MediaAddress.checked(ChatViews.faviconUrl(root.domain))
        sourceSize: Qt.size(32, 32)
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        visible: status === Image.Ready
    }
    TintedIcon {
        objectName: "chatSiteGlobe"
        anchors.fill: parent
        sourceSize: Qt.size(width, height)
        visible: favicon.status !== Image.Ready
        source: Qt.resolvedUrl("icons/globe.svg")
        color: AppTheme.colors.textSecondary
    }
}
