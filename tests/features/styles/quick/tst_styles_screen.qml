import QtQuick
import QtQuick.Templates as T
import QtTest
import Corvella.Styles
import Corvella.Widgets

// The "My Styles" screen as a person uses it: the actions sheet of the default style, of a template and of a
// custom style, asking before a deletion, and the level filter of the library.
Item {
    id: window
    width: 420
    height: 800

    Component {
        id: actionsComponent
        StyleActionsSheet { width: 420 }
    }
    Component {
        id: screenComponent
        Item {
            anchors.fill: parent
            property alias screen: screen
            property alias host: host
            StylesScreen { id: screen; anchors.fill: parent }
            SnackBarHost { id: host; anchors.fill: parent; reducedMotion: true }
        }
    }

    TestCase {
        name: "StylesScreen"
        when: windowShown

        function initTestCase() {
            StyleSamples.useSampleStyles(window)
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function overlayItem(name) {
            return findNamed(T.Overlay.overlay ? T.Overlay.overlay : window.Window.window.contentItem, name)
        }

        function test_theActionsSheetRows_data() {
            return [
                { tag: "the default template", row: { id: "keep-original", name: "Keep Original", isDefault: true, custom: false },
                  setDefault: false, edit: false, removeEnabled: false, removeTitle: "Remove from library",
                  removeLine: "Set another style as default first" },
                { tag: "a template", row: { id: "email", name: "Email", isDefault: false, custom: false },
                  setDefault: true, edit: false, removeEnabled: true, removeTitle: "Remove from library", removeLine: "" },
                { tag: "a custom style", row: { id: "team-update", name: "Team update", isDefault: false, custom: true },
                  setDefault: true, edit: true, removeEnabled: true, removeTitle: "Delete custom style", removeLine: "" },
                { tag: "the default custom style", row: { id: "team-update", name: "Team update", isDefault: true, custom: true },
                  setDefault: false, edit: true, removeEnabled: false, removeTitle: "Delete custom style",
                  removeLine: "Set another style as default first" }
            ]
        }
        function test_theActionsSheetRows(data) {
            const sheet = createTemporaryObject(actionsComponent, window, { item: data.row })
            verify(sheet)
            compare(findNamed(sheet, "actionSetDefault").visible, data.setDefault)
            compare(findNamed(sheet, "actionEdit").visible, data.edit)
            const remove = findNamed(sheet, "actionRemove")
            compare(remove.enabled, data.removeEnabled)
            compare(remove.title, data.removeTitle)
            compare(remove.subtitle, data.removeLine)
        }

        function test_cancellingTheDeletionChangesNothing() {
            const app = createTemporaryObject(screenComponent, window)
            verify(app)
            const row = { id: "team-update", name: "Team update", custom: true, isDefault: false }
            app.screen.removeOrDelete(row)
            const cancel = overlayItem("cancelButton")
            verify(cancel)
            verify(overlayItem("confirmButton"))
            wait(300)
            mouseClick(cancel)
            wait(400)
            verify(!overlayItem("cancelButton") || !overlayItem("cancelButton").visible)
            // No deletion ran: it would have said "Deleted".
            verify(!app.host.messenger.showing)
        }

        function test_theLevelChipsFilterTheLibrary() {
            const app = createTemporaryObject(screenComponent, window)
            waitForRendering(app)
            const tab = app.screen.tabItem
            verify(tab)
            tryCompare(tab.model, "phase", "list")
            compare(tab.model.rows.length, 4)
            mouseClick(findNamed(tab, "filterChip-HIGH"))
            // Nothing of the samples is High: the no-match state, and its All brings the list back.
            tryCompare(tab.model, "phase", "noMatch")
            mouseClick(findNamed(findNamed(tab, "libraryNoMatch"), "emptyStateButton"))
            tryCompare(tab.model, "phase", "list")
            compare(tab.model.rows.length, 4)
            // The chips are made again with the filter: clicked once laid out.
            waitForRendering(tab)
            mouseClick(findNamed(tab, "filterChip-MEDIUM"))
            // "MEDIUM" and "Med" are both Medium.
            tryVerify(() => tab.model.rows.length === 2)
        }
    }
}
