import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 420
    height: 600

    property int undos: 0

    SnackBarHost {
        id: host
        anchors.fill: parent
        reducedMotion: true
        Item { id: page; anchors.fill: parent }
    }

    TestCase {
        name: "Toasts"
        when: windowShown

        function init() {
            window.undos = 0
            while (host.messenger.showing)
                host.messenger.hideCurrent()
        }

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

        function test_offlineToastWithMessage() {
            AppToast.offline(page, "Sync needs the internet")
            const text = findNamed(host, "toastText")
            tryVerify(() => findNamed(host, "toastText") !== null)
            compare(findNamed(host, "toastText").text, "Sync needs the internet")
            compare(String(findNamed(host, "toastIcon").color), "#f59e0b")
        }

        function test_undoReplacesToastAndRunsOnTap() {
            AppToast.error(page, "Could not save")
            AppToast.showUndoSnackBar(page, "Note deleted", "Undo", () => window.undos++)
            let action = null
            tryVerify(() => (action = findNamed(host, "undoAction")) !== null)
            compare(action.text, "UNDO")
            mouseClick(action)
            compare(window.undos, 1)
            // The replaced toast is gone for good.
            tryCompare(host.messenger, "showing", false)
        }

        function test_undoByKeyboard() {
            AppToast.showUndoSnackBar(page, "Moved to Work", "ပြန်ယူမယ်", () => window.undos++, "3 notes")
            let action = null
            tryVerify(() => (action = findNamed(host, "undoAction")) !== null)
            compare(action.text, "ပြန်ယူမယ်")
            action.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(window.undos, 1)
        }

        function cleanup() { AppToast.overrideStatusForTesting("") }

        function test_requireOnline_data() {
            return [
                { tag: "online", status: "online", allowed: true, text: "" },
                { tag: "offline", status: "offline", allowed: false,
                  text: "This needs the internet. Try again once you're connected." },
                { tag: "blocked", status: "blocked", allowed: false,
                  text: "This network isn't letting Corvella through. Turn on a VPN, then try again." },
            ]
        }
        function test_requireOnline(data) {
            AppToast.overrideStatusForTesting(data.status)
            compare(AppToast.requireOnline(page), data.allowed)
            compare(host.messenger.showing, !data.allowed)
            if (!data.allowed) {
                tryVerify(() => findNamed(host, "toastText") !== null)
                compare(findNamed(host, "toastText").text, data.text)
            }
        }
    }
}
