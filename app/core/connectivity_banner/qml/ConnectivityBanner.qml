import QtQuick
import Corvella.Network
import Corvella.Theme
import Corvella.ConnectivityBanner

// Wraps a screen's body: a card across the top while the app is offline or the network blocks the backend,
// folded away by itself after a few seconds, and "Back online" for a moment when the connection returns.
// The wrapped content fills the height below the card.
Item {
    id: root
    default property alias content: contentHolder.data
    // The network status the banner follows.
    property string status: NetworkState.status
    readonly property var banner: bannerModel.banner
    readonly property bool bannerVisible: banner ? banner.visible : false

    ConnectivityBannerModel {
        id: bannerModel
        status: root.status
    }

    Item {
        id: slot
        objectName: "bannerSlot"
        width: parent.width
        height: root.bannerVisible ? card.implicitHeight : 0
        clip: true
        Behavior on height {
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        ConnectivityBannerCard {
            id: card
            objectName: "bannerCard"
            width: slot.width
            anchors.top: parent.top
            visible: root.bannerVisible || slot.height > 0
            accent: root.banner ? root.banner.accent : AppTheme.colors.warning
            icon: root.banner ? root.banner.icon : "cloud_off"
            title: root.banner ? root.banner.title : ""
            body: root.banner ? root.banner.body : ""
            dismissible: root.banner ? root.banner.expanded : false
            onDismissRequested: root.banner.dismiss()
        }
    }

    Item {
        id: contentHolder
        objectName: "bannerContent"
        anchors.top: slot.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
