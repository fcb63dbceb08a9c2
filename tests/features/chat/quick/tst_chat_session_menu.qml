import QtQuick
import QtTest
import Corvella.Chat
import Corvella.Widgets

// A conversation's menu as a person uses it: what it offers, what a choice answers, the rename dialog's
// rules before anything is sent, and a delete while offline asking nothing.
Item {
    id: root
    width: 800
    height: 600

    ChatSessionMenuButton {
        id: button
        x: 700
        y: 10
    }

    SignalSpy {
        id: selections
        target: button
        signalName: "selected"
    }

    ChatSessionActions {
        id: actions
        context: root
    }

    TestCase {
        name: "ChatSessionMenu"
        when: windowShown

        property var answer: undefined

        function windowRoot() { return root.Window.window.contentItem }
        function menu() { return findChild(windowRoot(), "chatSessionMenu") }
        function dialog() { return findChild(windowRoot(), "renameChatDialog") }
        function entry(action) { return findChild(windowRoot(), "chatSessionMenu_" + action) }

        function init() {
            selections.clear()
            answer = undefined
            button.enabled = true
            button.showNewChat = false
            AppToast.overrideStatusForTesting("online")
        }

        function cleanup() {
            if (menu() && menu().opened)
                menu().close()
            if (dialog())
                dialog().close()
            tryVerify(() => dialog() === null)
            AppToast.overrideStatusForTesting("")
        }

        function test_entries_data() {
            return [
                { tag: "in a conversation", showNewChat: true, entries: ["newChat", "rename", "delete"] },
                { tag: "on a chat card", showNewChat: false, entries: ["rename", "delete"] },
            ]
        }
        function test_entries(data) {
            button.showNewChat = data.showNewChat
            mouseClick(button)
            tryVerify(() => menu().opened)
            for (const action of ["newChat", "rename", "delete"])
                compare(entry(action).visible, data.entries.indexOf(action) >= 0, action)
            menu().close()
            tryVerify(() => !menu().visible)
            compare(selections.count, 0)
        }

        function test_choosingAnEntryAnswersIt() {
            mouseClick(button)
            tryVerify(() => menu().opened)
            mouseClick(entry("rename"))
            tryCompare(selections, "count", 1)
            compare(selections.signalArguments[0][0], "rename")
        }

        function test_disabledDoesNotOpen() {
            button.enabled = false
            button.openMenu()
            wait(50)
            verify(!menu().visible)
        }

        function openRename(title) {
            ConfirmDialog.raise(actions.renameDialog || Qt.createComponent("qrc:/qt/qml/Corvella/Chat/RenameChatDialog.qml"),
                                root, { currentTitle: title }).then(value => answer = value)
            tryVerify(() => dialog() !== null && dialog().opened)
            return findChild(dialog(), "renameChatField")
        }

        function test_theFieldOffersTheTitleCutAndSelected() {
            const longTitle = "a".repeat(79) + "မ" + "tail"
            const field = openRename(longTitle)
            compare(field.text, "a".repeat(79) + "မ")
            compare(field.selectedText, field.text)
            compare(findChild(dialog(), "renameChatCounter").text, "80/80")
        }

        function test_saveNeedsSomethingButReturnSubmitsAnyway() {
            const field = openRename("Weekly")
            field.selectAll()
            keyClick(Qt.Key_Space)
            verify(!findChild(dialog(), "renameChatSave").enabled)
            keyClick(Qt.Key_Return)
            tryCompare(this, "answer", " ")
        }

        function test_cancelAnswersNothing() {
            openRename("Weekly")
            mouseClick(findChild(dialog(), "renameChatCancel"))
            tryVerify(() => answer === null)
        }

        function test_aDeleteOfflineAsksNothing() {
            AppToast.overrideStatusForTesting("offline")
            actions.deleteSession("s1")
            tryVerify(() => !actions.busy)
            verify(findChild(windowRoot(), "confirmButton") === null)
        }
    }
}
