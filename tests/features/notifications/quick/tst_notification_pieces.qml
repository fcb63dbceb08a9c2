import QtQuick
import QtTest
import Corvella.Notifications

// What a person sees and does on the notifications page's pieces: an unread tile's dot and its tap, a read
// tile, the load-older row that takes no taps while a page loads, the six loading rows, and the detail sheet's
// open button and picture.
Item {
    id: window
    width: 420
    height: 900

    Component {
        id: tileOf
        NotificationTile { width: 400 }
    }
    Component {
        id: olderOf
        LoadOlderRow { width: 400 }
    }
    Component {
        id: skeletonOf
        FeedSkeleton { width: 400 }
    }
    Component {
        id: sheetOf
        NotificationDetailSheet { width: 400 }
    }

    TestCase {
        name: "NotificationPieces"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_anUnreadTileShowsItsDotAndOpensOnATap() {
            const tile = createTemporaryObject(tileOf, window, { row: { id: "n1", title: "Your note is ready",
                                                                          body: "Tap to read", age: "just now",
                                                                          icon: "document", unread: true } })
            let tapped = 0
            tile.tapped.connect(() => ++tapped)
            verify(findNamed(tile, "unreadDot").visible)
            mouseClick(tile, tile.width / 2, tile.height / 2)
            compare(tapped, 1)
            tile.row = { id: "n1", title: "Your note is ready", body: "", age: "just now", icon: "document", unread: false }
            verify(!findNamed(tile, "unreadDot").visible)
        }

        function test_theLoadOlderRowIgnoresTapsWhileLoading() {
            const row = createTemporaryObject(olderOf, window, { loading: true })
            let clicks = 0
            row.clicked.connect(() => ++clicks)
            verify(row.height >= 52)
            mouseClick(row)
            compare(clicks, 0)
            row.loading = false
            mouseClick(row)
            compare(clicks, 1)
        }

        function test_theSkeletonHasSixRows() {
            const skeleton = createTemporaryObject(skeletonOf, window)
            verify(skeleton.implicitHeight >= 6 * 80)
        }

        function test_theSheetOpensOnlyWhatItMay() {
            const sheet = createTemporaryObject(sheetOf, window, { detail: { id: "n1", icon: "bell", dateText: "Mar 5, 2026",
                                                                             title: "Hello", body: "", imageUrl: "",
                                                                             link: "", openLabel: "" } })
            verify(!findNamed(sheet, "notificationOpenButton").visible)
            sheet.detail = { id: "n1", icon: "bell", dateText: "Mar 5, 2026", title: "Hello", body: "Body",
                             imageUrl: "", link: "/note/n1", openLabel: "Open note" }
            verify(findNamed(sheet, "notificationOpenButton").visible)
        }
    }
}
