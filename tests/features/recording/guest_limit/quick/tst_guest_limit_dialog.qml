import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.GuestLimit

Item {
    id: window
    width: 420
    height: 800

    property var answer: "unset"
    property int sheetsOpened: 0
    property bool dialogUpWhenSheetOpened: false

    Component {
        id: linkSheet
        Item {
            objectName: "linkSheet"
            implicitHeight: 120
            Component.onCompleted: {
                window.sheetsOpened += 1
                window.dialogUpWhenSheetOpened = testCase.named("limitTitle") !== null
            }
        }
    }

    TestCase {
        id: testCase
        name: "GuestLimitDialog"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(name) { return findNamed(window.Window.contentItem, name) }

        function init() {
            window.answer = "unset"
            window.sheetsOpened = 0
            window.dialogUpWhenSheetOpened = false
            GuestLimit.linkAccountSheet = linkSheet
        }
        function cleanup() {
            for (const name of ["linkSheet", "linkAccountSheet"]) {
                const sheet = named(name)
                if (sheet)
                    ModalSheets.close(sheet)
                tryVerify(() => named(name) === null)
            }
        }

        function open(limit) {
            GuestLimit.showLimitReachedDialog(window, limit).then(value => window.answer = value)
            tryVerify(() => named("linkEmailButton") !== null)
            wait(350)
        }

        function test_textNamesTheLimit() {
            open(3)
            compare(named("limitTitle").text, "Link Your Email")
            verify(named("limitMessage").text.startsWith("You've used all 3 guest notes."))
            mouseClick(named("maybeLaterButton"))
            tryVerify(() => window.answer !== "unset")
        }

        function test_closingStartsNothing_data() {
            return [{ tag: "Maybe Later", outside: false }, { tag: "tap outside", outside: true }]
        }
        function test_closingStartsNothing(data) {
            open(5)
            if (data.outside)
                mouseClick(window, 6, 6)
            else
                mouseClick(named("maybeLaterButton"))
            tryVerify(() => window.answer !== "unset")
            compare(window.answer, false)
            tryVerify(() => named("limitTitle") === null)
            wait(100)
            compare(window.sheetsOpened, 0)
        }

        function test_linkEmailClosesTheDialogBeforeTheSheet() {
            open(3)
            mouseClick(named("linkEmailButton"))
            tryVerify(() => window.sheetsOpened === 1)
            verify(!window.dialogUpWhenSheetOpened)
            tryVerify(() => window.answer === true)
        }

        function test_linkEmailOpensTheAccountLinkSheet() {
            GuestLimit.linkAccountSheet = undefined
            open(3)
            mouseClick(named("linkEmailButton"))
            tryVerify(() => named("linkAccountSheet") !== null)
            tryVerify(() => named("limitTitle") === null)
            const titles = []
            const collect = item => {
                if (item.objectName === "link-title" && item.visible)
                    titles.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(named("linkAccountSheet"))
            compare(titles, ["Secure Your Account"])
            verify(named("link-google") !== null)
            verify(named("link-with-email") !== null)
        }

        function test_linkEmailWithoutASheetOnlyCloses() {
            GuestLimit.linkAccountSheet = null
            open(3)
            mouseClick(named("linkEmailButton"))
            tryVerify(() => window.answer !== "unset")
            tryVerify(() => named("limitTitle") === null)
            compare(window.sheetsOpened, 0)
        }
    }
}
