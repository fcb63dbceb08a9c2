import QtQuick
import QtTest
import Corvella.AppListeners
import Corvella.Widgets
import SessionKeepingTest

// The window's content: a test case does not show what it holds.
Item {
    id: window
    width: 420
    height: 700

    TestCase {
        id: testCase
        name: "SessionKeepingNotice"
        when: windowShown

        readonly property string english: "No keyring is available, so your sign-in can't be kept. You'll be signed out when you quit Corvella."
        readonly property string burmese: "စကားဝှက်သိမ်းတဲ့ keyring မရှိလို့ အကောင့်ဝင်ထားတာကို မှတ်မထားနိုင်ပါ။ Corvella ကို ပိတ်လိုက်ရင် အကောင့်က ထွက်သွားပါမယ်။"

        // The app's arrangement: the listener in the gate chain, the snack bar host above the pages.
        Component {
            id: appLike
            Item {
                anchors.fill: parent
                SessionKeepingListener { anchors.fill: parent }
                SnackBarHost { objectName: "host"; anchors.fill: parent; reducedMotion: true }
            }
        }

        function init() {
            SessionKeepingSupport.setSignedIn(testCase, false)
            SessionKeepingSupport.sessionStored(testCase, true)
            SessionKeepingSupport.useLanguage("en")
        }

        function cleanup() {
            SessionKeepingSupport.useLanguage("")
        }

        function signIn(keychainTakesTheSession) {
            SessionKeepingSupport.sessionStored(testCase, keychainTakesTheSession)
            SessionKeepingSupport.setSignedIn(testCase, true)
        }

        function test_aSignInThatCannotBeKeptIsToldOnce() {
            const app = createTemporaryObject(appLike, window)
            const bar = findChild(app, "snackBar")
            verify(!bar.visible)

            signIn(false)
            tryCompare(bar, "visible", true)
            compare(findChild(app, "toastText").text, english)
            // It stays long enough to read.
            verify(findChild(app, "host").messenger.remainingMs() > 8000)

            // GIVEN the person read it WHEN they sign out and in again, still without a keyring THEN nothing new
            findChild(app, "host").messenger.hideCurrent()
            tryCompare(bar, "visible", false)
            SessionKeepingSupport.setSignedIn(testCase, false)
            signIn(false)
            wait(100)
            verify(!bar.visible)
        }

        function test_aKeptSignInSaysNothing() {
            const app = createTemporaryObject(appLike, window)
            signIn(true)
            wait(100)
            verify(!findChild(app, "snackBar").visible)
        }

        function test_inBurmese() {
            SessionKeepingSupport.useLanguage("my")
            const app = createTemporaryObject(appLike, window)
            signIn(false)
            tryCompare(findChild(app, "snackBar"), "visible", true)
            compare(findChild(app, "toastText").text, burmese)
        }
    }
}
