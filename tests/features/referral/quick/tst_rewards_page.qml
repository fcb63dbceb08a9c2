import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Referral
import Corvella.Widgets
import Corvella.L10n
import RewardsPageTest

// The rewards page as a person uses it, against the stand-in: the balance and the friends, the invite's copy
// and share buttons, the remind panels, and one cash-out request.
Item {
    id: window
    width: 900
    height: 1400

    SnackBarHost { id: bars; anchors.fill: parent; z: 10; reducedMotion: true }

    Component { id: rewardsPage; RewardsScreen { anchors.fill: parent } }

    TestCase {
        name: "RewardsPage"
        when: windowShown

        property var page: null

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
        function shown(name) {
            const item = find(page, name)
            return item !== null && item.visible
        }
        function snackText() {
            return bars.bar !== null ? bars.bar.message : ""
        }
        function tap(name) {
            const item = find(page, name)
            verify(item !== null, name)
            tryVerify(() => item.visible && item.enabled, 5000, name)
            mouseClick(item)
        }

        function initTestCase() {
            verify(RewardsPageDriver.install())
            page = rewardsPage.createObject(window)
            verify(page)
            tryCompare(page.pageModel, "phase", "value", 10000)
        }
        function init() {
            while (bars.messenger.showing)
                bars.messenger.hideCurrent()
        }

        function test_1_theSeededRecord() {
            compare(find(page, "balanceAmount").text, "18,000 Ks")
            compare(find(page, "balanceHeld").text, "18,000 Ks to use now · 2,500 Ks on hold")
            compare(find(page, "friendsCount").text, "2")
            const bo = find(page, "friendRow0")
            compare(find(bo, "friendName").text, "Bo")
            verify(find(bo, "friendDetail").text.endsWith(" · 2 of 3 notes"))
            verify(find(bo, "remindButton").visible)
            verify(find(find(page, "friendRow1"), "friendDetail").text.endsWith(" · waiting on a first note"))
            verify(shown("ledgerCard"))
            verify(shown("ledgerRow1"))
            // Held money and not enough cash: no way to withdraw yet.
            verify(shown("cashExit"))
            compare(find(page, "cashSubtitle").text, "Cash comes from friends who pay for a plan. You can withdraw from 20,000 Ks.")
            verify(!shown("withdrawCash"))
            tryVerify(() => RewardsPageDriver.events("referral_rewards_opened") === 1, 5000)
        }
        function test_2_copyTheLinkAndTheCode() {
            const code = page.pageModel.invite.code
            verify(code.length > 0)
            tap("copyLink")
            compare(RewardsPageDriver.copied(), ["https://rewards.example/r/" + code])
            compare(snackText(), "Link copied")
            tap("copyCode")
            compare(RewardsPageDriver.copied()[1], code)
            compare(snackText(), "Code copied")
        }
        function test_3_shareThroughTelegramAndBackToTheClipboard() {
            const invite = page.pageModel.invite
            RewardsPageDriver.setOpens(true)
            tap("channel_telegram")
            tryCompare(RewardsPageDriver.opened(), "length", 1)
            const address = RewardsPageDriver.opened()[0]
            verify(address.startsWith("https://t.me/share/url?url=" + encodeURIComponent(invite.link) + "&text="), address)
            verify(address.indexOf(encodeURIComponent(invite.link), 30) < 0, address)
            // A messaging app that is not there: the text waits on the clipboard.
            RewardsPageDriver.setOpens(false)
            const before = RewardsPageDriver.copied().length
            tap("channel_viber")
            tryVerify(() => RewardsPageDriver.copied().length === before + 1)
            compare(RewardsPageDriver.copied()[before], invite.text)
            tryVerify(() => snackText().startsWith("Message copied"))
        }
        function test_4_oneRemindPanelAtATime() {
            mouseClick(find(find(page, "friendRow0"), "remindButton"))
            tryVerify(() => find(page, "remindPanel") !== null)
            verify(find(page, "remindMessage").text.startsWith("Bo, try making one voice note in Corvella"))
            mouseClick(find(find(page, "friendRow1"), "remindButton"))
            tryVerify(() => {
                const panel = find(page, "remindPanel")
                return panel !== null && find(panel, "remindMessage").text.startsWith("Cy,")
            })
            // Pressing the open one again closes it.
            mouseClick(find(find(page, "friendRow1"), "remindButton"))
            tryVerify(() => find(page, "remindPanel") === null)
        }
        function test_5_aCashOutRequest() {
            // GIVEN a friend's payment of 25,000 Ks, loaded again
            verify(RewardsPageDriver.addCash(25000))
            page.pageModel.refresh()
            tryCompare(find(page, "cashSubtitle"), "text", "25,000 Ks can leave as cash.", 5000)
            // WHEN the person asks for it with a number that is too short
            tap("withdrawCash")
            tryVerify(() => find(page, "cashoutRequest") !== null)
            compare(find(page, "cashoutRequest").text, "Request 25,000 Ks")
            find(page, "cashoutName").text = "Ada Lovelace"
            find(page, "cashoutNumber").text = "12"
            tap("cashoutRequest")
            // THEN the refusal shows and the form keeps what was typed
            tryCompare(find(page, "cashAnnouncement"), "text", "Enter the phone number for the account.", 5000)
            compare(snackText(), "Enter the phone number for the account.")
            compare(find(page, "cashoutName").text, "Ada Lovelace")
            // WHEN the number is right
            find(page, "cashoutNumber").text = "09 123 456 789"
            tap("cashoutRequest")
            // THEN the request is on its way, the form is gone and the history lists it
            tryCompare(find(page, "cashSubtitle"), "text",
                       "25,000 Ks is on its way to your KBZPay. We send cash-outs by hand, usually within a few days.", 5000)
            compare(find(page, "cashAnnouncement").text, "25,000 Ks is on its way to your KBZPay.")
            verify(find(page, "cashoutRequest") === null)
            verify(!shown("withdrawCash"))
            verify(shown("cashHistory"))
            compare(find(page, "cashoutPill").text, "On its way")
            compare(RewardsPageDriver.cashoutAgain(), "open_request")
        }
        function test_6_theTextsFollowTheLanguage() {
            RewardsPageDriver.setLanguage("my")
            tryCompare(L10n, "languageCode", "my")
            tryCompare(find(page, "balanceHeld"), "text", "18,000 Ks ယခု သုံးနိုင် · 2,500 Ks ဆိုင်းငံ့ထား")
            compare(find(page, "cashoutPill").text, "ပို့နေဆဲ")
            verify(find(find(page, "friendRow0"), "friendDetail").text.endsWith(" · မှတ်စု 3 ခုမှာ 2 ခု"))
            RewardsPageDriver.setLanguage("en")
            tryCompare(L10n, "languageCode", "en")
        }
    }
}
