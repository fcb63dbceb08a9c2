import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Settings
import Corvella.SidePages

// The settings list alone and in its frame, the contact options and the feedback sheet, signed out and without
// a backend.
Item {
    id: window
    width: 1200
    height: 900

    Component { id: moreScreen; MoreScreen { } }
    Component { id: frame; SettingsTwoPane { } }
    Component { id: contact; ContactSheetBody { width: 420 } }
    Component { id: feedback; FeedbackSheet { width: 420 } }
    // Stands for the router's screen loader, which the frame takes in after the page was made.
    Component { id: loaderLike; Item { property alias page: page; Item { id: page; property bool isRoot: PaneRoot.present } } }

    TestCase {
        name: "MoreViews"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function findAll(item, name, into) {
            if (!item)
                return into
            if (item.objectName === name)
                into.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, into)
            return into
        }
        function tintedRows(item) {
            return findAll(item, "selectedTint", []).filter(tint => tint.parent.visible && tint.opacity > 0.99)
        }

        function test_widths_data() {
            return [
                { tag: "599", width: 599, framed: false, title: "More", listWidth: 0 },
                { tag: "600", width: 600, framed: false, title: "More", listWidth: 0 },
                { tag: "904", width: 904, framed: false, title: "More", listWidth: 0 },
                { tag: "905", width: 905, framed: true, title: "Settings", listWidth: 300 },
                { tag: "1099", width: 1099, framed: true, title: "Settings", listWidth: 300 },
                { tag: "1100", width: 1100, framed: true, title: "Settings", listWidth: 340 }
            ]
        }
        function test_widths(data) {
            const screen = createTemporaryObject(moreScreen, window, { width: data.width, height: 800, windowWidth: data.width })
            waitForRendering(screen)
            tryVerify(() => find(screen, "moreTitle") !== null)
            compare(find(screen, "moreTitle").text, data.title)
            compare(find(screen, "SettingsTwoPane") !== null, data.framed)
            const content = find(screen, "moreListContent")
            if (data.framed) {
                compare(find(screen, "settingsFrameList").width, data.listWidth)
                // The account page stands beside the list as the pane's root: no back button.
                const back = find(screen, "accountAppBarBack")
                verify(back !== null)
                verify(!back.visible)
                compare(tintedRows(find(screen, "settingsFrameList")).length, 1)
            } else {
                verify(content.width <= (data.width >= 600 ? 720 : data.width))
                compare(tintedRows(screen).length, 0)
            }
        }

        function test_oneTintedRowPerSettingsRow_data() {
            return ["account", "macGeneral", "macRecording", "rewards", "styles", "vocabulary", "notifications", "whatsNew"]
                .map(row => ({ tag: row, row: row }))
        }
        function test_oneTintedRowPerSettingsRow(data) {
            const view = createTemporaryObject(frame, window, { width: 1100, height: 900, windowWidth: 1100, row: data.row })
            waitForRendering(view)
            compare(tintedRows(view).length, 1)
        }

        function test_aPageMovedIntoTheFrameKnowsWhetherItIsTheRoot_data() {
            return [ { tag: "root", root: true }, { tag: "pushed", root: false } ]
        }
        function test_aPageMovedIntoTheFrameKnowsWhetherItIsTheRoot(data) {
            const view = createTemporaryObject(frame, window, { width: 1100, height: 900, windowWidth: 1100,
                                                                 row: "notifications", root: data.root })
            const holder = createTemporaryObject(loaderLike, window)
            verify(!holder.page.isRoot)
            holder.parent = view.contentArea
            tryCompare(holder.page, "isRoot", data.root)
        }

        function test_contactRowsAndNotice() {
            const body = createTemporaryObject(contact, window)
            waitForRendering(body)
            verify(find(body, "contact_telegram") !== null)
            verify(find(body, "contact_email") !== null)
            verify(!find(body, "contactNotice").parent.visible)
        }

        function test_feedbackNeedsAMood() {
            const sheet = createTemporaryObject(feedback, window)
            waitForRendering(sheet)
            verify(!find(sheet, "feedbackSend").enabled)
            mouseClick(find(sheet, "mood4"))
            compare(sheet.formState.rating, 4)
            verify(find(sheet, "feedbackSend").enabled)
            // Signed out, the row cannot be stored: the sheet says so and keeps the mood.
            mouseClick(find(sheet, "feedbackSend"))
            tryVerify(() => sheet.formState.error !== "", 5000)
            verify(find(sheet, "feedbackError").visible)
            compare(sheet.formState.rating, 4)
        }
    }
}
