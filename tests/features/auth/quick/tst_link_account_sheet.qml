import QtQuick
import QtTest
import AuthTest
import Corvella.Auth
import Corvella.Widgets

Item {
    id: window
    width: 390
    height: 844

    Component {
        id: sheetComponent
        LinkAccountSheet {}
    }

    TestCase {
        name: "LinkAccountSheet"
        when: windowShown

        function initTestCase() {
            LinkTestSupport.install(window)
        }

        function init() {
            LinkTestSupport.clear()
        }

        function cleanup() {
            const open = findChild(window, "linkAccountSheet")
            if (open && open.parent !== window)
                ModalSheets.close(open)
            tryVerify(() => { const left = findChild(window, "linkAccountSheet"); return !left || left.parent === window })
        }

        function openSheet() {
            const sheet = createTemporaryObject(sheetComponent, window, { width: 390 })
            verify(sheet)
            waitForRendering(sheet)
            return sheet
        }

        function shown(sheet, name) {
            const item = findChild(sheet, name)
            return item !== null && item.visible && item.parent.visible
        }

        function title(sheet) {
            const titles = []
            const collect = item => {
                if (item.objectName === "link-title" && item.visible && item.parent.visible && item.parent.parent.visible)
                    titles.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(sheet)
            return titles.join("|")
        }

        function test_emailLinkWithTheMailedCode() {
            const sheet = openSheet()
            compare(title(sheet), "Secure Your Account")
            mouseClick(findChild(sheet, "link-with-email"))
            compare(title(sheet), "Link Your Email")

            // An empty address says so and sends nothing.
            mouseClick(findChild(sheet, "link-email-submit"))
            compare(findChild(sheet, "link-email-validation").text, "Email is required")
            compare(LinkTestSupport.calls, [])

            const field = findChild(sheet, "link-email-field")
            mouseClick(field)
            for (const c of " grace@example.com ")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryCompare(sheet.model, "step", LinkAccountSheetModel.Otp)
            compare(LinkTestSupport.calls, ["change grace@example.com"])
            compare(title(sheet), "Check Your Email")
            const resend = findChild(sheet, "link-resend")
            compare(resend.text, "Resend in 60s")
            verify(!resend.enabled)

            // Letters are ignored; the sixth digit verifies without a press.
            const code = findChild(sheet, "link-code-field")
            tryVerify(() => code.activeFocus)
            for (const c of "12a345")
                keyClick(c)
            compare(sheet.model.code, "12345")
            keyClick("6")
            tryCompare(sheet.model, "step", LinkAccountSheetModel.Done)
            compare(LinkTestSupport.calls, ["change grace@example.com", "verify grace@example.com 123456"])
            compare(title(sheet), "Account Linked!")
        }

        function test_continueClosesTheSheet() {
            // GIVEN the sheet opened the way the guest-limit dialog opens it, linked by e-mail
            let closed = false
            ModalSheets.showTrackedBottomSheet(window, sheetComponent).then(() => closed = true)
            tryVerify(() => findChild(window, "linkAccountSheet") !== null)
            const sheet = findChild(window, "linkAccountSheet")
            sheet.model.showEmailForm()
            sheet.model.emailInput = "ida@example.com"
            sheet.model.linkEmail()
            tryCompare(sheet.model, "step", LinkAccountSheetModel.Otp)
            sheet.model.code = "654321"
            tryCompare(sheet.model, "step", LinkAccountSheetModel.Done)
            // WHEN Continue is tapped, once the sheet has come to rest
            const button = findChild(sheet, "link-continue")
            let at = -1
            tryVerify(() => {
                const now = button.mapToItem(null, 0, 0).y
                const still = now === at
                at = now
                return still
            }, 3000, "the sheet settles")
            mouseClick(button)
            // THEN the sheet goes
            tryVerify(() => closed)
            tryVerify(() => findChild(window, "linkAccountSheet") === null)
        }

        function test_backArrowReturnsToTheChoice() {
            const sheet = openSheet()
            mouseClick(findChild(sheet, "link-with-email"))
            mouseClick(findChild(sheet, "link-email-submit"))
            mouseClick(findChild(sheet, "link-back"))
            compare(title(sheet), "Secure Your Account")
            compare(sheet.model.error, "")
        }

        function test_googleWithoutAClientSaysSo() {
            // The test flavour has no Google client configured.
            const sheet = openSheet()
            mouseClick(findChild(sheet, "link-google"))
            tryCompare(sheet.model, "error",
                       "Google sign-in isn't available in this " + (Qt.platform.os === "osx" ? "Mac" : "computer")
                       + " version yet. Use your email code instead.")
            verify(shown(sheet, "link-error"))
            compare(LinkTestSupport.calls, [])
            verify(findChild(sheet, "link-google").enabled)
        }
    }
}
