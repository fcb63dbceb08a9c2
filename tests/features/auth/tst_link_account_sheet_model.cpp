/*
 * Drives LinkAccountSheetModel from the choice between Google and e-mail, through the address form
 * and the code entry, to its end. Each test builds a Sheet, which gives the model a recording
 * FakeAccountLinkAuth, a scripted Google chooser and fake timers. A LinkGate can hold a service
 * call open, so a test can look at the model while it is busy and release the call later. The
 * countdown is moved by advancing the fake timers instead of waiting for real seconds.
 */
#include "expected_device_word.h"
#include "await_task.h"
#include "backend_client/backend_errors.h"
#include "fake_timers.h"
#include "features/auth/account_link_auth.h"
#include "features/auth/qml/link_account_sheet_model.h"
#include "google_sign_in/fake_google_sign_in.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QtTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;

namespace {

// Auth becomes an AuthError, Other a plain std::runtime_error. The model shows different texts for
// the two, so most failure tests run both.
enum class Failure { None, Auth, Other };

// Lets a test hold a call open and release it later.
class LinkGate : public QObject
{
    Q_OBJECT
public:
    // Read once as a call enters passGate, so it must be set before the model makes the call. A
    // call that is already past the gate is not affected.
    bool closed = false;
    // The flag drops before the signal goes out, so a call made by a resumed coroutine passes
    // straight through instead of waiting for another signal.
    void open() { closed = false; emit opened(); }
signals:
    void opened();
};

// Finishes without suspending when the gate is open. The gate is held by pointer and must outlive
// a waiting call.
QCoro::Task<void> passGate(LinkGate *gate)
{
    if (gate->closed)
        co_await qCoro(gate, &LinkGate::opened);
}

// Callers must rule out None first, because here it would turn into the runtime_error like Other.
// The AuthError code is "500" each time, so only the message can vary.
std::exception_ptr failureOf(Failure failure, const QString &authMessage)
{
    if (failure == Failure::Auth)
        return std::make_exception_ptr(AuthError(authMessage, QStringLiteral("500")));
    return std::make_exception_ptr(std::runtime_error("socket closed"));
}

// Each override logs its call before it reaches the gate, so held and failing calls show up in
// calls too.
class FakeAccountLinkAuth : public AccountLinkAuth
{
public:
    QStringList calls;
    // Shared by linkGoogle, changeEmail and verifyEmailChange, while resendEmailChange has its own
    // switch. The value is copied when the call starts, so changing it does not alter a call
    // already held at the gate.
    Failure fails = Failure::None;
    QString authMessage = QStringLiteral("Database error");
    Failure resendFails = Failure::None;
    LinkGate gate;

    QCoro::Task<void> linkGoogle(GoogleAccountTokens tokens) override
    {
        calls << QStringLiteral("link ") + tokens.idToken + QLatin1Char(' ') + tokens.accessToken;
        co_await finish(fails);
    }
    QCoro::Task<void> changeEmail(QString email) override
    {
        calls << QStringLiteral("change ") + email;
        co_await finish(fails);
    }
    QCoro::Task<void> verifyEmailChange(QString email, QString code) override
    {
        calls << QStringLiteral("verify ") + email + QLatin1Char(' ') + code;
        co_await finish(fails);
    }
    QCoro::Task<void> resendEmailChange(QString email) override
    {
        calls << QStringLiteral("resend ") + email;
        co_await finish(resendFails);
    }

private:
    QCoro::Task<void> finish(Failure failure)
    {
        // The gate comes before the failure, so a held call reports nothing until it is released.
        co_await passGate(&gate);
        if (failure != Failure::None)
            std::rethrow_exception(failureOf(failure, authMessage));
    }
};

// The model is declared last and so destroyed first, while the fakes its callbacks refer to still
// exist. The callbacks capture this, so a Sheet must stay where it was built.
struct Sheet
{
    FakeAccountLinkAuth auth;
    // By default the chooser returns a complete account, so tests that don't care about Google
    // need no setup.
    FakeGoogleSignIn google{GoogleAccountTokens{QStringLiteral("id"), QStringLiteral("access")}};
    FakeTimers timers;
    LinkAccountSheetModel model;

    explicit Sheet(bool googleAvailable = true)
    {
        model.attach(LinkAccountSheetModel::Deps{[this]() -> AccountLinkAuth & { return auth; },
                                                 [this]() -> GoogleSignIn & { return google; }, googleAvailable,
                                                 timers.factory()});
    }

    // Waits for the running call to settle.
    void settle()
    {
        // Keeps the event loop running while it waits, and passes at once if the model never
        // became busy.
        QTRY_VERIFY(!model.busy());
    }

    // Leaves one "change" entry in auth.calls. If auth.fails is set beforehand, the sheet stays on
    // the form instead, which emailChangeFailures relies on.
    void reachCodeStep(const QString &typed = QStringLiteral("ada@example.com"))
    {
        model.showEmailForm();
        model.setEmailInput(typed);
        model.linkEmail();
        settle();
    }
};

const QString kResend = QStringLiteral("Resend");

} // namespace

class TestLinkAccountSheetModel : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheChoice()
    {
        Sheet sheet;
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Choice);
        QCOMPARE(sheet.model.error(), QString());
        QVERIFY(!sheet.model.busy());
    }

    void emailFormAndBackClearTheError()
    {
        // GIVEN an error on the choice step
        Sheet sheet;
        // A failing chooser is a quick way to get an error on the choice step without touching the
        // link service.
        sheet.google.setResult(GoogleSignInError("no browser"));
        sheet.model.linkWithGoogle();
        sheet.settle();
        QVERIFY(!sheet.model.error().isEmpty());
        // WHEN the person goes to the form, fails there, and goes back
        sheet.model.showEmailForm();
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Form);
        QCOMPARE(sheet.model.error(), QString());
        // Makes changeEmail fail, so that backToChoice has an error of its own to clear.
        sheet.auth.fails = Failure::Other;
        sheet.model.setEmailInput(QStringLiteral("ada@example.com"));
        sheet.model.linkEmail();
        sheet.settle();
        QCOMPARE(sheet.model.error(), QStringLiteral("Failed to link email"));
        sheet.model.backToChoice();
        // THEN the choice shows without an error
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Choice);
        QCOMPARE(sheet.model.error(), QString());
    }

    void emailValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("validation");
        // Spaces are trimmed before the check, so this counts as a missing address and not as a
        // malformed one.
        QTest::newRow("only spaces") << QStringLiteral("   ") << QStringLiteral("Email is required");
        QTest::newRow("one-letter ending") << QStringLiteral("ada@example.c")
                                           << QStringLiteral("That email address doesn't look right. Check it and try again.");
    }
    void emailValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, validation);
        Sheet sheet;
        sheet.model.showEmailForm();
        sheet.model.setEmailInput(typed);
        // Typing alone shows no complaint; the check waits until linkEmail is called.
        QCOMPARE(sheet.model.emailValidation(), QString());

        sheet.model.linkEmail();

        QCOMPARE(sheet.model.emailValidation(), validation);
        // A rejected address never reaches the service, so the state can be read right away
        // without settle.
        QVERIFY(!sheet.model.busy());
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Form);
        QCOMPARE(sheet.auth.calls, QStringList());
    }

    void theTrimmedAddressIsSentAndShown()
    {
        Sheet sheet;
        // The spaces typed around the address must be gone both from the service call and from the
        // text on the code step.
        sheet.reachCodeStep(QStringLiteral("  ada@example.com "));
        QCOMPARE(sheet.auth.calls, QStringList{QStringLiteral("change ada@example.com")});
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Otp);
        QCOMPARE(sheet.model.sentToText(), QStringLiteral("We sent a verification code to ada@example.com"));
    }

    void emailChangeFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");
        // An AuthError gets a text made for this step. The same kind of error during the code
        // check gives "Server error. Please try again." instead.
        QTest::newRow("auth error") << Failure::Auth
                                    << QStringLiteral("We couldn't send a code to that address. Check it, or continue with Google.");
        QTest::newRow("other failure") << Failure::Other << QStringLiteral("Failed to link email");
    }
    void emailChangeFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, text);
        Sheet sheet;
        sheet.auth.fails = failure;
        sheet.reachCodeStep();
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Form);
        QCOMPARE(sheet.model.error(), text);
        // No code was sent, so no resend countdown may be running.
        QCOMPARE(sheet.timers.pending(), size_t(0));
    }

    void codeInputKeepsSixDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters dropped") << QStringLiteral("1a2b") << QStringLiteral("12");
        QTest::newRow("seventh digit refused") << QStringLiteral("1234567") << QStringLiteral("123456");
    }
    void codeInputKeepsSixDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Sheet sheet;
        sheet.reachCodeStep();
        // Six digits start a check at once. Holding that call lets the kept digits be compared
        // before a result can change the state. In the "1a2b" row only "12" remains, so no call
        // starts and the rest passes straight through.
        sheet.auth.gate.closed = true;
        sheet.model.setCode(typed);
        QCOMPARE(sheet.model.code(), kept);
        // Lets the held check finish while the sheet still exists.
        sheet.auth.gate.open();
        sheet.settle();
    }

    void verifiesAtTheSixthDigitOnce()
    {
        // GIVEN the code step, with five digits typed
        Sheet sheet;
        sheet.reachCodeStep();
        sheet.model.setCode(QStringLiteral("12345"));
        sheet.model.verify();
        QCOMPARE(sheet.model.error(), QStringLiteral("Enter the 6-digit code"));
        // The one entry is the address change from reachCodeStep, so verifying five digits sent
        // nothing.
        QCOMPARE(sheet.auth.calls.size(), 1);
        // WHEN the sixth digit arrives while the service holds the call open, and Verify is pressed again
        sheet.auth.gate.closed = true;
        sheet.model.setCode(QStringLiteral("123456"));
        // New input clears the error left by the attempt with five digits.
        QCOMPARE(sheet.model.error(), QString());
        QVERIFY(sheet.model.busy());
        sheet.model.verify();
        // Going down to five digits and back to six would normally start another check; while the
        // first is still running it must not.
        sheet.model.setCode(QStringLiteral("12345"));
        sheet.model.setCode(QStringLiteral("123456"));
        sheet.auth.gate.open();
        sheet.settle();
        // THEN the code was checked once, and the sheet shows the end
        QCOMPARE(sheet.auth.calls.filter(QStringLiteral("verify")),
                 QStringList{QStringLiteral("verify ada@example.com 123456")});
        // The edits made during the check do not keep a successful result from ending the sheet.
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Done);
    }

    void verificationFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codeAfter");
        // An AuthError clears the field, so the code has to be typed again. Any other failure
        // leaves the six digits in place.
        QTest::newRow("auth error empties the code") << Failure::Auth << QStringLiteral("Server error. Please try again.") << QString();
        QTest::newRow("other failure keeps it") << Failure::Other << QStringLiteral("Verification failed") << QStringLiteral("123456");
    }
    void verificationFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, text);
        QFETCH(QString, codeAfter);
        Sheet sheet;
        sheet.reachCodeStep();
        // Set after the code step is reached, because the same switch also covers changeEmail and
        // would stop the sheet on the form.
        sheet.auth.fails = failure;
        sheet.model.setCode(QStringLiteral("123456"));
        sheet.settle();
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Otp);
        QCOMPARE(sheet.model.error(), text);
        QCOMPARE(sheet.model.code(), codeAfter);
    }

    void googleLink_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("chooser"); // 0 account, 1 no ID token, 2 cancel, 3 chooser failure
        QTest::addColumn<Failure>("linkFailure");
        // Used for Auth rows only; an Other failure carries its own fixed message.
        QTest::addColumn<QString>("linkMessage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");

        const QString taken = QStringLiteral("This Google account is already linked to another user. Please try a different account.");
        const int choice = LinkAccountSheetModel::Choice;
        QTest::newRow("linked") << true << 0 << Failure::None << QString() << QString() << int(LinkAccountSheetModel::Done);
        QTest::newRow("unavailable") << false << 0 << Failure::None << QString()
                                     << QStringLiteral("Google sign-in isn't available in this %1 version yet. Use your email code instead.").arg(expectedDeviceWord()) << choice;
        QTest::newRow("no ID token") << true << 1 << Failure::None << QString()
                                     << QStringLiteral("Google linking failed: missing ID token.") << choice;
        QTest::newRow("cancelled") << true << 2 << Failure::None << QString() << QString() << choice;
        QTest::newRow("chooser failure") << true << 3 << Failure::None << QString()
                                         << QStringLiteral("Failed to link Google account") << choice;
        // This row, the next one and "Database error" share the code "500", so the message alone
        // selects the text. The next row's mixed case shows that the match ignores case.
        QTest::newRow("already registered") << true << 0 << Failure::Auth << QStringLiteral("User already registered") << taken << choice;
        QTest::newRow("ALREADY Linked") << true << 0 << Failure::Auth << QStringLiteral("Identity is ALREADY Linked to a user") << taken << choice;
        QTest::newRow("other auth error") << true << 0 << Failure::Auth << QStringLiteral("Database error")
                                          << QStringLiteral("Server error. Please try again.") << choice;
        QTest::newRow("non-auth failure") << true << 0 << Failure::Other << QString()
                                          << QStringLiteral("Failed to link Google account") << choice;
    }
    void googleLink()
    {
        QFETCH(bool, available);
        QFETCH(int, chooser);
        QFETCH(Failure, linkFailure);
        QFETCH(QString, linkMessage);
        QFETCH(QString, text);
        QFETCH(int, step);
        // Availability is handed over when the model is attached, so it has to be known when the
        // Sheet is built.
        Sheet sheet(available);
        // Chooser 0 needs no branch, since a Sheet already starts with a complete account.
        if (chooser == 1)
            sheet.google.setResult(GoogleAccountTokens{QString(), QStringLiteral("access")});
        else if (chooser == 2)
            sheet.google.setResult(FakeGoogleSignIn::Cancel{});
        else if (chooser == 3)
            sheet.google.setResult(GoogleSignInError("no browser"));
        sheet.auth.fails = linkFailure;
        sheet.auth.authMessage = linkMessage;

        sheet.model.linkWithGoogle();
        sheet.settle();

        QCOMPARE(sheet.model.error(), text);
        QCOMPARE(int(sheet.model.step()), step);
        QCOMPARE(sheet.google.signIns(), available ? 1 : 0);
        // When Google is unavailable the chooser never opens, so there is no sign-in to ask about.
        if (available)
            QVERIFY(sheet.google.signedOutBeforeLastSignIn());
        // A missing ID token, a cancel or a chooser failure ends before the link call. With an
        // account the call is logged even in rows where it then fails.
        const bool linkCalled = available && chooser == 0;
        QCOMPARE(sheet.auth.calls, linkCalled ? QStringList{QStringLiteral("link id access")} : QStringList());
    }

    void countdownRunsSixtySeconds()
    {
        Sheet sheet;
        sheet.reachCodeStep();
        // The sent code has started the countdown, with no further action from the test.
        QCOMPARE(sheet.model.resendSeconds(), 60);
        QVERIFY(!sheet.model.canResend());
        QCOMPARE(sheet.model.resendText(), QStringLiteral("Resend in 60s"));

        // 60 - 59 leaves 1 second, the last moment at which resend must still be ignored.
        sheet.timers.advance(std::chrono::seconds(59));
        QCOMPARE(sheet.model.resendText(), QStringLiteral("Resend in 1s"));
        sheet.model.resend();
        QCOMPARE(sheet.auth.calls.filter(QStringLiteral("resend")), QStringList());

        // The sixtieth second brings the count to 0, which allows a resend and must leave no timer
        // behind.
        sheet.timers.advance(std::chrono::seconds(1));
        QCOMPARE(sheet.model.resendSeconds(), 0);
        QCOMPARE(sheet.model.resendText(), kResend);
        QVERIFY(sheet.model.canResend());
        QCOMPARE(sheet.timers.pending(), size_t(0));
    }

    void resend_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("secondsAfter");
        // A successful resend starts a new countdown at 60. The failures leave it at 0, so another
        // try is possible at once.
        QTest::newRow("sent") << Failure::None << QStringLiteral("Verification code resent") << 60;
        QTest::newRow("refused") << Failure::Auth << QStringLiteral("Failed to resend code") << 0;
        QTest::newRow("failed") << Failure::Other << QStringLiteral("Failed to resend code") << 0;
    }
    void resend()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, notice);
        QFETCH(int, secondsAfter);
        Sheet sheet;
        sheet.reachCodeStep();
        // The first countdown has to run out, otherwise resend would do nothing.
        sheet.timers.advance(std::chrono::seconds(60));
        sheet.auth.resendFails = failure;
        // Attached before the call, so a notice sent during resend itself is caught as well.
        QSignalSpy notices(&sheet.model, &LinkAccountSheetModel::notice);

        sheet.model.resend();

        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), notice);
        // The second argument of the notice tells a failure from a success.
        QCOMPARE(notices.first().at(1).toBool(), failure != Failure::None);
        QCOMPARE(sheet.auth.calls.last(), QStringLiteral("resend ada@example.com"));
        QCOMPARE(sheet.model.resendSeconds(), secondsAfter);
        QCOMPARE(sheet.model.canResend(), secondsAfter == 0);
        QVERIFY(!sheet.model.busy());
        // A failed resend is reported through the notice and leaves the sheet's own error text
        // empty.
        QCOMPARE(sheet.model.error(), QString());
    }

    void closingStopsTheCountdownAndDropsResults()
    {
        // GIVEN a running countdown and a code check held open
        Sheet sheet;
        sheet.reachCodeStep();
        QVERIFY(sheet.model.countdownRunning());
        sheet.auth.gate.closed = true;
        sheet.model.setCode(QStringLiteral("123456"));
        // WHEN the sheet goes away and the check then completes
        sheet.model.dismiss();
        // dismiss stops the timer itself, without waiting for the held check to return.
        QCOMPARE(sheet.timers.pending(), size_t(0));
        QVERIFY(!sheet.model.countdownRunning());
        // Created after dismiss, so it counts only step changes that come from the late result.
        QSignalSpy steps(&sheet.model, &LinkAccountSheetModel::stepChanged);
        sheet.auth.gate.open();
        // There is no signal to wait for when nothing should happen, so the event loop gets a
        // short time to deliver the late result.
        QTest::qWait(20);
        // THEN the countdown stays still and nothing more is shown
        sheet.timers.advance(std::chrono::seconds(5));
        // No second had passed before the sheet was dismissed, so the count stays at 60 and not
        // 55.
        QCOMPARE(sheet.model.resendSeconds(), 60);
        QCOMPARE(steps.size(), 0);
    }

    void continueClosesOnlyAtTheEnd()
    {
        Sheet sheet;
        QSignalSpy closes(&sheet.model, &LinkAccountSheetModel::closeRequested);
        // On the choice step finish must do nothing; it asks to close only once the sheet has
        // reached Done.
        sheet.model.finish();
        QCOMPARE(closes.size(), 0);
        sheet.model.linkWithGoogle();
        sheet.settle();
        QCOMPARE(sheet.model.step(), LinkAccountSheetModel::Done);
        sheet.model.finish();
        QCOMPARE(closes.size(), 1);
    }
};

// The classes with Q_OBJECT are defined in this source file, so the generated moc code has to be
// included after them.
QTEST_MAIN(TestLinkAccountSheetModel)
#include "tst_link_account_sheet_model.moc"
