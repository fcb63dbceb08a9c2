import QtQuick
import QtTest
import Corvella.Network
import Corvella.ConnectivityBanner

Item {
    id: window
    width: 390
    height: 600

    ConnectivityBanner {
        id: banner
        anchors.fill: parent
        status: "online"
        Rectangle { objectName: "page"; anchors.fill: parent; color: "white" }
    }

    TestCase {
        name: "ConnectivityBanner"
        when: windowShown

        function cleanup() {
            banner.status = "online"
            NetworkState.offlineBannerCollapsed = false
            tryCompare(banner, "bannerVisible", false, 3000)
        }

        function test_blockedCardCollapsesOnTap() {
            const slot = findChild(banner, "bannerSlot")
            banner.status = "blocked"
            const card = findChild(banner, "bannerCard")
            // Wait for the card to be fully open; on a slow machine the 5 s auto-collapse may come first, and
            // the app bar's icon would bring the card back the same way.
            tryVerify(() => {
                if (NetworkState.offlineBannerCollapsed)
                    NetworkState.offlineBannerCollapsed = false
                return slot.height === card.implicitHeight
            }, 10000)
            const close = findChild(banner, "bannerClose")
            verify(close.visible)
            compare(findChild(banner, "bannerTitle").text, "Corvella can't be reached on this network")
            compare(findChild(banner, "bannerMark").text, "\u{1F512}")
            mouseClick(close)
            tryCompare(slot, "height", 0)
            verify(NetworkState.offlineBannerCollapsed)
            // The content below takes the whole height again.
            compare(findChild(banner, "bannerContent").height, window.height)
        }

        function test_hiddenCardLaysOutNoMark() {
            // The marks come from a fallback font: a card that does not show must not load it.
            const card = findChild(banner, "bannerCard")
            tryVerify(() => !card.visible, 3000)
            compare(findChild(banner, "bannerMark").text, "")
        }

        function test_backOnlineHasNoCloseMark() {
            banner.status = "blocked"
            banner.status = "online"
            compare(findChild(banner, "bannerTitle").text, "Back online")
            verify(!findChild(banner, "bannerClose").visible)
            tryCompare(banner, "bannerVisible", false, 3000)
        }
    }
}
