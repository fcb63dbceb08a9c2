import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Settings

// What a person sees and does on the account, notification and updates pages, signed out and without a backend.
Item {
    id: window
    width: 700
    height: 800

    Component { id: account; AccountScreen { width: window.width; height: window.height } }
    Component { id: notifications; NotificationPrefsScreen { width: window.width; height: window.height } }
    Component { id: whatsNew; WhatsNewScreen { width: window.width; height: window.height } }

    TestCase {
        name: "SettingsViews"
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
        function shown(item, name) {
            const found = find(item, name)
            return found !== null && found.visible
        }

        function test_signingOutAsksFirstAndCancelKeepsThePage() {
            const page = createTemporaryObject(account, window)
            waitForRendering(page)
            compare(find(page, "accountFirstLine").text, "Corvella User")
            verify(shown(page, "accountAppBarBack"))
            mouseClick(find(page, "accountSignOut"))
            tryVerify(() => find(Overlay.overlay, "popupTitle") !== null)
            compare(find(Overlay.overlay, "popupTitle").text, "Sign Out?")
            verify(find(Overlay.overlay, "popupMessage").text.indexOf("They stay safe in your account.") > 0)
            mouseClick(find(Overlay.overlay, "cancelButton"))
            tryVerify(() => !page.pageState.asking)
            tryVerify(() => find(Overlay.overlay, "popupTitle") === null)
            // The answer goes on to the page's sign-out from the event loop; a dialog that went quickly is gone
            // before that turn came.
            wait(0)
            // The row answers again.
            mouseClick(find(page, "accountSignOut"))
            tryVerify(() => find(Overlay.overlay, "popupTitle") !== null)
            mouseClick(find(Overlay.overlay, "cancelButton"))
            tryVerify(() => find(Overlay.overlay, "popupTitle") === null)
        }

        function test_theSwitchesShowOnAndIgnoreChangesSignedOut() {
            const page = createTemporaryObject(notifications, window)
            tryVerify(() => !page.pageState.loading)
            const toggle = find(page, "switch_push_marketing")
            verify(toggle && toggle.checked)
            mouseClick(toggle)
            // Nobody is signed in: the switch goes back to what it showed.
            tryVerify(() => find(page, "switch_push_marketing").checked)
            verify(!shown(page, "notificationsLoadFailed"))
        }

        function test_theUpdatesPageSaysWhenTheListFails() {
            const page = createTemporaryObject(whatsNew, window)
            tryVerify(() => page.pageState.footer === "failed", 5000)
            verify(shown(page, "whatsNewTryAgain"))
            compare(find(page, "whatsNewSegments").selectedValue, false)
        }
    }
}
