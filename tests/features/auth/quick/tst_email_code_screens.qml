import QtQuick
import QtTest
import AuthTest
import Corvella.Auth
import Corvella.L10n

Item {
    id: window
    width: 390
    height: 844

    Component {
        id: otpComponent
        OtpScreen {}
    }
    Component {
        id: loginComponent
        LoginScreen {}
    }
    // Where a screen is built ahead of being shown (beneath the splash, in the app).
    Item {
        id: hiddenHolder
        visible: false
        width: 390
        height: 844
    }

    TestCase {
        name: "EmailCodeScreens"
        when: windowShown

        function initTestCase() {
            AuthTestSupport.useMemoryKeychain(window)
            OtpTestSupport.install(window)
        }

        function init() {
            Welcome.reduceMotion = true
            OtpTestSupport.clear()
            hiddenHolder.visible = false
        }

        function makeOtp(email) {
            const screen = createTemporaryObject(otpComponent, window, { width: 390, height: 844, email: email })
            verify(screen)
            waitForRendering(screen)
            return screen
        }

        function typeDigits(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function test_typingSixDigitsSignsIn() {
            const screen = makeOtp("ada@example.com")
            const field = findChild(screen, "otp-code-field")
            tryVerify(() => field.activeFocus)
            typeDigits("12a345")
            compare(screen.model.code, "12345")
            verify(!findChild(screen, "otp-verify").enabled)
            compare(OtpTestSupport.checked.length, 0)
            keyClick("6")
            compare(OtpTestSupport.checked, ["ada@example.com:123456"])
            compare(OtpTestSupport.moves, ["go /"])
        }

        function test_pastedCodeIsChecked() {
            const screen = makeOtp("ada@example.com")
            const field = findChild(screen, "otp-code-field")
            tryVerify(() => field.activeFocus)
            field.insert(0, "987 654")
            // insert() is not a user edit; the model hears what the field would hand over.
            screen.model.setCode(field.text)
            compare(OtpTestSupport.checked, ["ada@example.com:987654"])
        }

        function test_wrongCodeShowsTheTextAndEmptiesTheBoxes() {
            OtpTestSupport.refuseCodes("403", "otp_expired")
            const screen = makeOtp("ada@example.com")
            tryVerify(() => findChild(screen, "otp-code-field").activeFocus)
            typeDigits("111111")
            const error = findChild(screen, "otp-error")
            tryVerify(() => error.visible)
            compare(error.message, "That code didn't work. Check the newest email, or send a new code.")
            compare(findChild(screen, "otp-code-field").text, "")
            verify(findChild(screen, "otp-code-field").activeFocus)
            compare(OtpTestSupport.moves.length, 0)
            keyClick("1")
            verify(!error.visible)
        }

        function test_resendWaitsForTheCountdown() {
            const screen = makeOtp("ada@example.com")
            const resend = findChild(screen, "otp-resend")
            compare(resend.text, "Send a new code in 1:00")
            mouseClick(resend)
            compare(OtpTestSupport.sent.length, 0)
        }

        function test_resendAfterTheCountdownSendsANewCode() {
            // A code sent two minutes ago, restored on a new start: a new one may be asked for at once.
            OtpTestSupport.storePending("Ada@Example.com", 120)
            const screen = makeOtp("ada@example.com")
            const resend = findChild(screen, "otp-resend")
            tryCompare(resend, "text", "Send a new code")
            mouseClick(resend)
            compare(OtpTestSupport.sent, ["ada@example.com"])
            tryCompare(resend, "text", "Send a new code in 1:00")
            tryVerify(() => findChild(screen, "otp-snack").visible)
        }

        function test_changeLeavesAndForgetsThePendingCode() {
            OtpTestSupport.storePending("ada@example.com", 10)
            const screen = makeOtp("ada@example.com")
            mouseClick(findChild(screen, "otp-change-email"))
            compare(OtpTestSupport.moves, ["pop"])
            verify(!OtpTestSupport.hasPending())
        }

        function test_gmailButtonOnlyForGmail() {
            verify(!findChild(makeOtp("ada@example.com"), "otp-open-gmail").visible)
            verify(findChild(makeOtp(" Ada@GMAIL.com "), "otp-open-gmail").visible)
        }

        function test_emailSheetSendsAndOpensTheCodeScreen() {
            const screen = createTemporaryObject(loginComponent, window, { width: 390, height: 844 })
            verify(screen)
            screen.model.openEmailSheet()
            const sheet = findChild(screen, "emailSheet")
            verify(sheet)
            const field = findChild(sheet, "login-email-field")
            tryVerify(() => field.activeFocus)

            mouseClick(findChild(sheet, "login-send-code"))
            compare(findChild(sheet, "login-email-validation").text, "Email is required")
            compare(OtpTestSupport.sent.length, 0)

            mouseClick(field)
            typeDigits(" ada@example.com")
            compare(field.text, " ada@example.com")
            keyClick(Qt.Key_Return)
            compare(OtpTestSupport.sent, ["ada@example.com"])
            compare(OtpTestSupport.moves, ["push /auth/otp ada@example.com"])
            tryVerify(() => findChild(screen, "emailSheet") === null)
            verify(OtpTestSupport.hasPending())
        }

        function test_emailSheetShowsTheSendFailure() {
            OtpTestSupport.refuseSends("429", "over_email_send_rate_limit")
            const screen = createTemporaryObject(loginComponent, window, { width: 390, height: 844 })
            screen.model.openEmailSheet()
            const sheet = findChild(screen, "emailSheet")
            tryVerify(() => findChild(sheet, "login-email-field").activeFocus)
            typeDigits("ada@example.com")
            keyClick(Qt.Key_Return)
            const error = findChild(sheet, "login-email-error")
            tryVerify(() => error.visible)
            compare(error.message, "Too many tries. Wait a few minutes, then try again.")
            compare(OtpTestSupport.moves.length, 0)
        }

        // A sign-in screen built hidden restores a code sent a moment ago only once it shows: going to the code
        // screen earlier would leave from under whatever covers it.
        function test_aScreenBuiltHiddenRestoresThePendingCodeOnceShown() {
            OtpTestSupport.storePending("ada@example.com", 10)
            const screen = createTemporaryObject(loginComponent, hiddenHolder, { width: 390, height: 844 })
            verify(screen)
            wait(100)
            compare(OtpTestSupport.moves.length, 0)

            hiddenHolder.visible = true
            tryCompare(OtpTestSupport.moves, "length", 1)
            verify(OtpTestSupport.moves[0].startsWith("push /auth/otp"), OtpTestSupport.moves[0])
        }
    }
}
