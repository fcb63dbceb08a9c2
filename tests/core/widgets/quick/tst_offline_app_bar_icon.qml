import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.Network

Item {
    id: window
    width: 300
    height: 200

    Component {
        id: iconComponent
        OfflineAppBarIcon {}
    }

    TestCase {
        name: "OfflineAppBarIcon"
        when: windowShown

        function cleanup() { NetworkState.offlineBannerCollapsed = false }

        function test_visibility_data() {
            return [
                { tag: "online, folded", status: "online", collapsed: true, shown: false, mark: "" },
                { tag: "offline, banner open", status: "offline", collapsed: false, shown: false, mark: "" },
                { tag: "offline, folded", status: "offline", collapsed: true, shown: true,
                  tooltip: "You're offline", mark: "\u2601" },
                { tag: "blocked, folded", status: "blocked", collapsed: true, shown: true,
                  tooltip: "Turn on a VPN to reach Corvella", mark: "\u{1F512}" },
            ]
        }
        function test_visibility(data) {
            NetworkState.offlineBannerCollapsed = data.collapsed
            const icon = createTemporaryObject(iconComponent, window, { status: data.status })
            compare(icon.visible, data.shown)
            compare(icon.width, data.shown ? 28 : 0)
            if (data.shown)
                compare(icon.Accessible.name, data.tooltip)
            // Hidden, it lays out no mark: the marks come from a fallback font, loaded only when needed.
            compare(icon.contentItem.text, data.mark)
        }

        function test_tapUnfoldsTheBanner() {
            NetworkState.offlineBannerCollapsed = true
            const icon = createTemporaryObject(iconComponent, window, { status: "offline" })
            verify(icon.visible)
            mouseClick(icon)
            compare(NetworkState.offlineBannerCollapsed, false)
            verify(!icon.visible)
        }
    }
}
