import QtQuick
import QtQuick.Controls
import QtTest
import HostTest
import Corvella.Mac
import Corvella.WindowVisibility

// What the host's window reports and Edit commands do to the app: a hidden window pauses the animations that
// follow it, and Paste reaches the focused field only.
Item {
    id: root
    width: 400
    height: 300

    property Item insets: null
    Component {
        id: insetsComponent
        MacWindowInsets {
            objectName: "MacWindowInsets"
            TextField {
                id: field
                objectName: "field"
                width: 200
                text: "hello"
            }
            Rectangle {
                id: pulse
                objectName: "pulse"
                width: 10
                height: 10
                NumberAnimation on opacity {
                    objectName: "pulseAnimation"
                    from: 0; to: 1; duration: 200; loops: Animation.Infinite
                    running: AppWindow.visible
                }
            }
        }
    }

    TestCase {
        name: "MacWindowInsets"
        when: windowShown

        function initTestCase() {
            // The host's ends are open before the window's view starts, as the host program opens them.
            compare(HostDriver.answered(), 0)
            root.insets = insetsComponent.createObject(root)
            // It asks the host once, as it starts, whether the window is in full screen and seen.
            tryVerify(() => HostDriver.windowQuestions().join(",") === "fullScreen,visible")
        }

        function findIn(name) {
            const stack = [root.insets]
            while (stack.length) {
                const item = stack.pop()
                if (item.objectName === name)
                    return item
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i])
            }
            return null
        }

        function test_aHiddenWindowPausesWhatFollowsIt() {
            const pulse = findIn("pulse")
            verify(AppWindow.visible)
            const answered = HostDriver.answered()
            HostDriver.call("corvella/mac_window", "visible", false)
            tryCompare(AppWindow, "visible", false)
            const opacity = pulse.opacity
            wait(100)
            compare(pulse.opacity, opacity, "the animation stands still")
            // Anything but false counts as seen.
            HostDriver.call("corvella/mac_window", "visible", "yes")
            tryCompare(AppWindow, "visible", true)
            tryVerify(() => HostDriver.answered() === answered + 2)
            wait(50)
            verify(pulse.opacity !== opacity, "the animation runs again")
        }

        function test_fullScreenTakesNoTitleBand() {
            const state = root.insets.insetsState
            HostDriver.call("corvella/mac_window", "fullScreen", true)
            tryCompare(state, "fullScreen", true)
            compare(state.topInset, 0)
            HostDriver.call("corvella/mac_window", "fullScreen", false)
            tryCompare(state, "fullScreen", false)
            // The desktop's window manager draws the title bar outside the window.
            compare(state.topInset, Qt.platform.os === "osx" ? 28 : 0)
        }

        function test_pasteReplacesTheSelectionOfTheFocusedFieldOnly() {
            const field = findIn("field")
            HostDriver.setClipboard("J")
            field.focus = false
            root.forceActiveFocus()
            const answered = HostDriver.answered()
            HostDriver.call("corvella/mac_edit", "paste")
            tryVerify(() => HostDriver.answered() === answered + 1)
            compare(field.text, "hello", "nothing has the focus: nothing happens")

            field.forceActiveFocus()
            field.select(0, 1)
            HostDriver.call("corvella/mac_edit", "paste")
            tryCompare(field, "text", "Jello")

            // Delete takes the selection, else the character before the caret.
            field.select(1, 3)
            HostDriver.call("corvella/mac_edit", "delete")
            tryCompare(field, "text", "Jlo")
            field.cursorPosition = 3
            HostDriver.call("corvella/mac_edit", "delete")
            tryCompare(field, "text", "Jl")
        }
    }
}
