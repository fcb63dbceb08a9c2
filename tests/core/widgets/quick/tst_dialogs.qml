import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 420
    height: 700

    property var answer: "unset"

    Component {
        id: twoActions
        AppDialog {
            title: "Rename"
            actions: [
                AppDialogAction { objectName: "first"; text: "Cancel" },
                AppDialogAction { objectName: "second"; text: "Rename and keep the old name as well" }
            ]
        }
    }
    Component {
        id: threeActions
        AppDialog {
            iconText: "!"
            title: "Report"
            actions: [
                AppDialogAction { objectName: "first"; text: "One" },
                AppDialogAction { objectName: "second"; text: "Two" },
                AppDialogAction { objectName: "third"; text: "Three" }
            ]
        }
    }
    Component {
        id: noActions
        AppDialog { title: "Note"; content: Text { text: "Only words." } }
    }

    TestCase {
        name: "Dialogs"
        when: windowShown

        function init() { window.answer = "unset" }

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

        function openDialog(component) {
            const dialog = createTemporaryObject(component, window)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_twoActionsSideBySide() {
            const dialog = openDialog(twoActions)
            const area = findNamed(dialog.contentItem, "actionArea")
            const first = findNamed(area, "first")
            const second = findNamed(area, "second")
            compare(first.y, second.y)
            compare(first.width, second.width)
            // The longer label wraps; both buttons grow together.
            compare(first.height, second.height)
            verify(second.x >= first.x + first.width + 10 - 0.5)
        }

        function test_threeActionsStackFullWidth() {
            const dialog = openDialog(threeActions)
            const area = findNamed(dialog.contentItem, "actionArea")
            const first = findNamed(area, "first")
            const second = findNamed(area, "second")
            const third = findNamed(area, "third")
            compare(first.width, area.width)
            compare(third.width, area.width)
            compare(second.y, first.y + first.height + 8)
            compare(third.y, second.y + second.height + 8)
        }

        function test_noActionsNoArea() {
            const dialog = openDialog(noActions)
            verify(!findNamed(dialog.contentItem, "actionArea").visible)
        }

        function test_importTooLongChoices_data() {
            return [
                { tag: "trim", button: "trimButton", expected: DialogStyle.Trim },
                { tag: "save whole", button: "saveAsMemoButton", expected: DialogStyle.SaveAsMemo },
                { tag: "another file", button: "chooseAnotherButton", expected: null },
            ]
        }
        function test_importTooLongChoices(data) {
            ConfirmDialog.showImportTooLongChoices(window, "This file is 3 hours long.", "Trim to 2 hours")
                .then(value => window.answer = value)
            let button = null
            tryVerify(() => (button = findNamed(window.Window.contentItem, data.button)) !== null && button.visible)
            wait(300)
            mouseClick(button)
            tryCompare(window, "answer", data.expected)
        }

        function test_importTooLongDismissedAnswersNothing() {
            ConfirmDialog.showImportTooLongChoices(window, "Too long.", "Trim")
                .then(value => window.answer = value)
            tryVerify(() => findNamed(window.Window.contentItem, "trimButton") !== null)
            wait(300)
            mouseClick(window, 3, 3)
            tryCompare(window, "answer", null)
        }
    }
}
