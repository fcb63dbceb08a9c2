import QtQuick
import QtTest
import AuthTest
import Corvella.Auth
import Corvella.L10n

Item {
    id: window
    width: 1280
    height: 900

    Component {
        id: screenComponent
        LoginScreen {}
    }
    // Where a screen is built ahead of being shown (beneath the splash, in the app).
    Item {
        id: hiddenHolder
        visible: false
        width: 1280
        height: 800
    }

    TestCase {
        name: "LoginScreen"
        when: windowShown

        function initTestCase() {
            AuthTestSupport.useMemoryKeychain(window)
        }

        function init() {
            Welcome.reduceMotion = false
            AuthTestSupport.clear()
            hiddenHolder.visible = false
        }

        function makeScreen(w, h) {
            const screen = createTemporaryObject(screenComponent, window, { width: w, height: h })
            verify(screen)
            return screen
        }

        function layoutName(screen) {
            const loader = findChild(screen, "layoutLoader")
            return loader.item ? loader.item.objectName : ""
        }

        function test_layoutFollowsTheWidth_data() {
            return [
                { tag: "599 phone", width: 599, layout: "phoneLayout" },
                { tag: "600 tablet", width: 600, layout: "tabletLayout" },
                { tag: "904 tablet", width: 904, layout: "tabletLayout" },
                { tag: "905 wide", width: 905, layout: "wideLayout" },
            ]
        }
        function test_layoutFollowsTheWidth(data) {
            const screen = makeScreen(data.width, 844)
            compare(layoutName(screen), data.layout)
        }

        // Built hidden, the screen keeps its picture's entrance, its tour and the picture's second card (the one
        // a cross-fade leaves) for when it shows.
        function test_aScreenBuiltHiddenStartsOnceShown() {
            const screen = createTemporaryObject(screenComponent, hiddenHolder, { width: 1280, height: 800 })
            verify(screen)
            const proof = findChild(findChild(screen, "layoutLoader").item, "proofModel")
            verify(proof)
            wait(700)
            compare(proof.entranceOpacity, 0)
            compare(screen.model.tourProgress, 0)
            verify(!findChild(screen, "leavingCard"))

            hiddenHolder.visible = true
            tryVerify(() => proof.entranceOpacity > 0 && proof.entranceOpacity < 1)
            tryCompare(proof, "entranceOpacity", 1)
            tryVerify(() => screen.model.tourProgress > 0)
            tryVerify(() => findChild(screen, "leavingCard") !== null)

            // The next feature cross-fades from the card that was showing.
            mouseClick(findChild(screen, "welcome-chip-map"))
            const leaving = findChild(screen, "leavingCard")
            verify(leaving.visible)
            compare(leaving.feature, 0)
            tryVerify(() => !leaving.visible)
        }

        function test_resizeSwitchesLayoutAndKeepsState() {
            const screen = makeScreen(390, 844)
            mouseClick(findChild(screen, "welcome-chip-map"))
            compare(screen.model.feature, 4)
            screen.width = 1280
            compare(layoutName(screen), "wideLayout")
            compare(screen.model.feature, 4)
            verify(!screen.model.touring)
            // The illustration carries on rather than entering again.
            const wide = findChild(screen, "layoutLoader").item
            compare(findChild(wide, "proofModel").entranceOpacity, 1)
        }

        function test_chipTapStopsTheTour() {
            const screen = makeScreen(1280, 800)
            verify(screen.model.touring)
            compare(typeof screen.model.tourProgress, "number")
            const chip = findChild(screen, "welcome-chip-document")
            verify(chip)
            mouseClick(chip)
            compare(screen.model.feature, 3)
            verify(!screen.model.touring)
            compare(screen.model.tourProgress, undefined)
            wait(200)
            compare(screen.model.feature, 3)
            // The selected chip shows its label; the others show only their icon.
            verify(findChild(chip, "chipLabel").visible)
            verify(!findChild(findChild(screen, "welcome-chip-voice"), "chipLabel").visible)
        }

        function test_tourMovesOnWithoutInteraction() {
            const screen = makeScreen(1280, 800)
            compare(screen.model.feature, 0)
            tryCompare(screen.model, "feature", 1, 5000)
        }

        function test_reducedMotionStandsStill() {
            Welcome.reduceMotion = true
            const screen = makeScreen(1280, 800)
            verify(!screen.model.touring)
            compare(screen.model.tourProgress, undefined)
            const proofModel = findChild(screen, "proofModel")
            verify(proofModel.still)
            compare(proofModel.t, 1)
            compare(proofModel.entranceOpacity, 1)
            // The complete voice sample at once: the answer bubble is already in place.
            compare(proofModel.frame.answer, 1)
            wait(300)
            compare(screen.model.feature, 0)
        }

        function test_languageToggleSwitchesTexts() {
            const screen = makeScreen(1280, 800)
            const title = findChild(screen, "promiseTitle")
            compare(title.text, "Anything in. Clean notes out.")
            const pill = findChild(screen, "auth-language-pill")
            verify(pill)
            mouseClick(findChild(pill, "welcome-lang-my"))
            tryCompare(L10n, "languageCode", "my")
            compare(title.text, "ဘာပဲထည့်ထည့်၊ သပ်ရပ်တဲ့ မှတ်စု ရပါမယ်။")
            compare(findChild(screen, "login-email-toggle").text, "အီးမေးလ်နဲ့ ဆက်သွားမယ်")
            mouseClick(findChild(pill, "welcome-lang-en"))
            tryCompare(L10n, "languageCode", "en")
            compare(title.text, "Anything in. Clean notes out.")
        }

        function test_legalLinksCallTheOpener_data() {
            return [
                { tag: "wide, English", width: 1280, height: 800, language: "en", wraps: false },
                { tag: "phone, Burmese: the line wraps", width: 390, height: 844, language: "my", wraps: true },
            ]
        }
        function test_legalLinksCallTheOpener(data) {
            const screen = makeScreen(data.width, data.height)
            if (data.language !== L10n.languageCode) {
                Welcome.chooseLanguage(data.language, L10n.languageCode)
                tryCompare(L10n, "languageCode", data.language)
            }
            screen.model.webBaseUrl = "https://corvella.example"
            // The line is laid out again for the new addresses.
            waitForRendering(screen)
            const line = findChild(screen, "legalLine")
            const terms = findChild(screen, "legal-terms")
            const privacy = findChild(screen, "legal-privacy")
            verify(terms)
            verify(privacy)
            // Each link lies whole inside the line, clear of the other.
            const termsAt = terms.mapToItem(line, 0, 0)
            const privacyAt = privacy.mapToItem(line, 0, 0)
            for (const [link, at] of [[terms, termsAt], [privacy, privacyAt]])
                verify(at.x >= 0 && at.x + link.width <= line.width + 0.5 && at.y >= 0, link.objectName)
            verify(termsAt.y + terms.height <= privacyAt.y || termsAt.x + terms.width <= privacyAt.x,
                   "the links overlap")
            verify(line.height >= privacyAt.y + privacy.height)
            if (data.wraps)
                verify(line.height > Math.max(terms.height, privacy.height), "one row only")
            mouseClick(terms)
            compare(AuthTestSupport.opened, ["https://corvella.example/terms"])
            mouseClick(privacy)
            compare(AuthTestSupport.opened, ["https://corvella.example/terms", "https://corvella.example/privacy"])
            if (L10n.languageCode !== "en") {
                Welcome.chooseLanguage("en", L10n.languageCode)
                tryCompare(L10n, "languageCode", "en")
            }
        }

        function test_longPressOnTheIllustrationPausesTheTour() {
            const screen = makeScreen(1280, 800)
            const proof = findChild(screen, "welcome-proof")
            verify(proof)
            wait(300)
            mousePress(proof)
            wait(700)
            const held = screen.model.tourProgress
            wait(300)
            compare(screen.model.tourProgress, held)
            verify(screen.model.touring)
            mouseRelease(proof)
            tryVerify(() => screen.model.tourProgress > held)
            verify(screen.model.touring)
        }

        function test_emailPillEndsTheTour() {
            const screen = makeScreen(390, 844)
            verify(screen.model.touring)
            mouseClick(findChild(screen, "login-email-toggle"))
            verify(!screen.model.touring)
        }

        function test_googleHiddenWhenUnavailable() {
            const screen = makeScreen(390, 844)
            screen.model.googleAvailable = false
            verify(!findChild(screen, "login-google").visible)
            screen.model.googleAvailable = true
            verify(findChild(screen, "login-google").visible)
        }

        function test_phoneKeepsTheSignInCardAtTheBottom() {
            const screen = makeScreen(390, 844)
            const card = findChild(screen, "welcome-signin-card")
            verify(card)
            compare(card.y + card.height, screen.height)
        }
    }
}
