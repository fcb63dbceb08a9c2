/*
 * Drives the sheet that links an account to Google or to an e-mail address. The steps go from
 * Choice straight to Done for Google, or through Form and Otp for e-mail. Public methods check the
 * step and state, then start a coroutine that calls the service, turns exceptions into text and
 * moves the step on. Each coroutine rechecks after its wait that the model exists and was not
 * dismissed. Services come from m_deps, so attach or attachTo must run before any linking can
 * start. A one-second timer counts down to the next permitted resend.
 */
#include "features/auth/qml/link_account_sheet_model.h"

#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/auth/account_link_auth.h"
#include "features/auth/email_code_auth.h"
#include "features/auth/google_auth.h"
#include "features/auth/qml/email_sheet_model.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

constexpr int kResendSeconds = 60;
// Used both as the limit on accepted digits and as the length that starts verification.
constexpr int kCodeLength = 6;
const QString kTag = QStringLiteral("LinkAccount");

// Rethrows the stored exception to reach its message; one not derived from std::exception gives an
// empty string.
QString authMessageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return QString::fromUtf8(caught.what());
    } catch (...) {
        return {};
    }
}

} // namespace

QString googleLinkFailureText(const std::exception_ptr &error)
{
    if (isAuthServiceError(error)) {
        // The conflict is recognised by the wording of the service's message, compared in lower
        // case. If that wording changes, the error falls through to the general Google text.
        const QString message = authMessageOf(error).toLower();
        if (message.contains(QLatin1String("already registered")) || message.contains(QLatin1String("already linked")))
            return l10nText(QStringLiteral("This Google account is already linked to another user. Please try a different account."),
                            QStringLiteral("ဒီ Google အကောင့်က တခြားအသုံးပြုသူတစ်ယောက်နဲ့ ချိတ်ဆက်ပြီးသား ဖြစ်နေပါတယ်။ တခြားအကောင့်တစ်ခုနဲ့ ကြိုးစားကြည့်ပါ။"));
        return authFriendlyMessage(error, AuthStep::google);
    }
    return l10nText(QStringLiteral("Failed to link Google account"), QStringLiteral("Google အကောင့် ချိတ်ဆက်လို့ မရပါ"));
}

LinkAccountSheetModel::LinkAccountSheetModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The texts are translated when read, so a language change has to announce them although no
    // stored value changed. The second signal covers the validation message.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit textsChanged();
        emit emailInputChanged();
    });
}

LinkAccountSheetModel::~LinkAccountSheetModel() = default;

void LinkAccountSheetModel::attach(Deps deps)
{
    m_deps = std::make_unique<Deps>(std::move(deps));
}

void LinkAccountSheetModel::attachTo(ProviderScope &scope)
{
    // The first attachment wins, so dependencies already given through attach() are kept.
    if (m_deps)
        return;
    // Services are looked up on use. If the scope has gone by then, the lookup throws inside the
    // coroutine's try block and is shown as an ordinary failure.
    QPointer<ProviderScope> guarded(&scope);
    attach(Deps{
        [guarded]() -> AccountLinkAuth & {
            if (!guarded)
                throw std::runtime_error("provider scope gone");
            return guarded->read(accountLinkAuthProvider);
        },
        [guarded]() -> GoogleSignIn & {
            if (!guarded)
                throw GoogleSignInError("provider scope gone");
            return guarded->read(googleSignInProvider);
        },
        googleSignInConfigured(),
        [] { return std::make_unique<QtTriageTimer>(); },
    });
}

void LinkAccountSheetModel::setEmailInput(const QString &text)
{
    if (m_emailInput == text)
        return;
    m_emailInput = text;
    emit emailInputChanged();
}

QString LinkAccountSheetModel::emailValidation() const
{
    // Stays empty until linkEmail() is first tried, so a half-typed address is not reported.
    return m_submitted ? emailFieldValidation(m_emailInput) : QString();
}

void LinkAccountSheetModel::setCode(const QString &text)
{
    // Keeps the first six ASCII digits and drops the rest: "12a 3456 7" becomes "123456".
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < kCodeLength)
            digits.append(c);
    }
    // Returning here also means that setting the same full code again does not start another
    // verification.
    if (m_code == digits) {
        // The field may hold what was refused; it shows this model's code again.
        if (digits != text)
            emit codeChanged();
        return;
    }
    m_code = digits;
    emit codeChanged();
    setError(QString());
    // The sixth digit starts the check without a button press. verify() applies its own guards, so
    // nothing is sent while busy or outside the Otp step.
    if (m_code.size() == kCodeLength)
        verify();
}

QString LinkAccountSheetModel::resendText() const
{
    // Zero is the state in which resend() is accepted, so the label and the guard agree.
    if (m_resendSeconds == 0)
        return l10nText(QStringLiteral("Resend"), QStringLiteral("ပြန်ပို့မယ်"));
    const QString seconds = QString::number(m_resendSeconds);
    return l10nText(QStringLiteral("Resend in ") + seconds + QStringLiteral("s"),
                    seconds + QStringLiteral("s အကြာမှာ ပြန်ပို့နိုင်မယ်"));
}

QString LinkAccountSheetModel::sentToText() const
{
    return l10nText(QStringLiteral("We sent a verification code to ") + m_email,
                    QStringLiteral("အတည်ပြုကုဒ်ကို ") + m_email + QStringLiteral(" ဆီ ပို့ထားပါတယ်"));
}

void LinkAccountSheetModel::linkWithGoogle()
{
    if (m_busy || m_closed || !m_deps || m_step != Choice)
        return;
    runLinkGoogle();
}

void LinkAccountSheetModel::showEmailForm()
{
    if (m_busy || m_step != Choice)
        return;
    // The error text is shared by all steps, so it is cleared before moving on.
    setError(QString());
    setStep(Form);
}

void LinkAccountSheetModel::backToChoice()
{
    if (m_step != Form)
        return;
    setError(QString());
    setStep(Choice);
}

void LinkAccountSheetModel::linkEmail()
{
    if (m_busy || m_closed || m_step != Form)
        return;
    m_submitted = true;
    // Emitted even though the text is unchanged, because setting m_submitted can make the
    // validation message appear.
    emit emailInputChanged();
    if (!emailValidation().isEmpty() || !m_deps)
        return;
    runLinkEmail(m_emailInput.trimmed());
}

void LinkAccountSheetModel::verify()
{
    if (m_busy || m_closed || !m_deps || m_step != Otp)
        return;
    const QString code = m_code.trimmed();
    // setCode() calls in with six digits, so this message answers a direct call with a shorter
    // code.
    if (code.size() < kCodeLength) {
        setError(l10nText(QStringLiteral("Enter the 6-digit code"), QStringLiteral("ဂဏန်း 6 လုံးကုဒ် ထည့်ပါ")));
        return;
    }
    runVerify(code);
}

void LinkAccountSheetModel::resend()
{
    if (m_resendSeconds != 0 || m_closed || !m_deps || m_step != Otp)
        return;
    // Uses the address the code was requested for, not the form's current text.
    runResend(m_email);
}

void LinkAccountSheetModel::finish()
{
    if (m_step == Done)
        emit closeRequested();
}

void LinkAccountSheetModel::dismiss()
{
    // Nothing here resets this flag. A coroutine still waiting sees it on resuming and stops
    // without touching the step or the error.
    m_closed = true;
    // Keeps a pending tick from counting on after the sheet is dismissed.
    stopCountdown();
    m_emailInput.clear();
    m_code.clear();
}

QCoro::Task<void> LinkAccountSheetModel::runLinkGoogle()
{
    QPointer<LinkAccountSheetModel> self(this);
    // Set before the first wait, so a second tap is turned away by the guard in linkWithGoogle().
    setBusy(true);
    setError(QString());
    if (!m_deps->googleAvailable) {
        setError(googleUnavailableText());
        setBusy(false);
        co_return;
    }
    std::optional<QString> failure;
    bool linked = false;
    try {
        GoogleSignIn &google = m_deps->google();
        // Signing out first means signIn() does not start from an account left signed in earlier.
        // If signing out throws, the attempt ends in the catch below.
        auto signOut = google.signOut();
        co_await std::move(signOut);
        auto signIn = google.signIn();
        const std::optional<GoogleAccountTokens> account = co_await std::move(signIn);
        // There are three outcomes: an account without an ID token is a failure, a complete
        // account is linked, and no account at all sets neither failure nor linked, leaving the
        // sheet on Choice without an error.
        if (account && account->idToken.isEmpty()) {
            failure = l10nText(QStringLiteral("Google linking failed: missing ID token."),
                               QStringLiteral("Google ချိတ်ဆက်တာ မအောင်မြင်ပါ — ID token မပါလာပါ။"));
        } else if (account) {
            // Checked between the two calls as well: the model may be gone, and a sheet dismissed
            // during the Google sign-in must not link the account afterwards.
            if (!self || m_closed)
                co_return;
            auto link = m_deps->auth().linkGoogle(*account);
            co_await std::move(link);
            linked = true;
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The log gets the error's own text, while the user sees the translated text chosen below.
        logLine(kTag, QStringLiteral("Google link failed: ") + safeErrorText(error));
        failure = googleLinkFailureText(error);
    }
    if (!self || m_closed)
        co_return;
    if (failure)
        setError(*failure);
    // The step moves before busy is cleared, so observers never see an idle Choice step after a
    // successful link.
    if (linked)
        setStep(Done);
    setBusy(false);
}

QCoro::Task<void> LinkAccountSheetModel::runLinkEmail(QString address)
{
    QPointer<LinkAccountSheetModel> self(this);
    setBusy(true);
    setError(QString());
    // Stored before the request because the Otp step's text, the code check and the resend all use
    // it. Later edits to the form do not affect it.
    m_email = address;
    emit emailChanged();
    emit textsChanged();
    std::optional<QString> failure;
    try {
        auto change = m_deps->auth().changeEmail(address);
        co_await std::move(change);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logLine(kTag, QStringLiteral("e-mail change failed: ") + safeErrorText(error));
        failure = isAuthServiceError(error) ? authFriendlyMessage(error, AuthStep::sendCode)
                                     : l10nText(QStringLiteral("Failed to link email"), QStringLiteral("အီးမေးလ် ချိတ်ဆက်လို့ မရပါ"));
    }
    if (!self || m_closed)
        co_return;
    if (failure) {
        setError(*failure);
    } else {
        // Started before the step changes, so the Otp step opens showing "Resend in 60s" rather
        // than an enabled "Resend".
        startCountdown();
        setStep(Otp);
    }
    setBusy(false);
}

QCoro::Task<void> LinkAccountSheetModel::runVerify(QString code)
{
    QPointer<LinkAccountSheetModel> self(this);
    setBusy(true);
    setError(QString());
    std::optional<QString> failure;
    bool clearCode = false;
    try {
        auto check = m_deps->auth().verifyEmailChange(m_email, code);
        co_await std::move(check);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logLine(kTag, QStringLiteral("code check failed: ") + safeErrorText(error));
        // An error from the auth service empties the code field for a new entry. Any other failure
        // keeps the digits, so verify() can be called again with the same code.
        clearCode = isAuthServiceError(error);
        failure = clearCode ? authFriendlyMessage(error, AuthStep::verifyCode)
                            : l10nText(QStringLiteral("Verification failed"), QStringLiteral("အတည်ပြုမှု မအောင်မြင်ပါ"));
    }
    if (!self || m_closed)
        co_return;
    if (failure) {
        if (clearCode && !m_code.isEmpty()) {
            m_code.clear();
            emit codeChanged();
        }
        setError(*failure);
    } else {
        // No resend is offered once the link is done, so the timer is not left running.
        stopCountdown();
        setStep(Done);
    }
    setBusy(false);
}

QCoro::Task<void> LinkAccountSheetModel::runResend(QString address)
{
    QPointer<LinkAccountSheetModel> self(this);
    // A resend leaves busy and the error text alone; its outcome is reported through notice, whose
    // second argument is true for a failure.
    bool sent = false;
    try {
        auto again = m_deps->auth().resendEmailChange(address);
        co_await std::move(again);
        sent = true;
    } catch (...) {
        logLine(kTag, QStringLiteral("resend failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self || m_closed)
        co_return;
    if (sent) {
        // Only a successful resend restarts the wait. After a failure the seconds stay at 0 and
        // another try is possible at once.
        startCountdown();
        emit notice(l10nText(QStringLiteral("Verification code resent"), QStringLiteral("အတည်ပြုကုဒ် ပြန်ပို့ပြီးပါပြီ")), false);
    } else {
        emit notice(l10nText(QStringLiteral("Failed to resend code"), QStringLiteral("ကုဒ် ပြန်ပို့လို့ မရပါ")), true);
    }
}

void LinkAccountSheetModel::startCountdown()
{
    setResendSeconds(kResendSeconds);
    // Created on first use and then reused by later countdowns.
    if (!m_timer)
        m_timer = m_deps->timers();
    m_countdownRunning = true;
    // Each start covers one second; tick() starts the timer again while time remains.
    m_timer->start(std::chrono::seconds(1), [this] { tick(); });
}

void LinkAccountSheetModel::tick()
{
    // At 1 the second just elapsed was the last, so 60 reaches 0 after exactly 60 ticks and the
    // timer is not started again.
    if (m_resendSeconds <= 1) {
        stopCountdown();
        setResendSeconds(0);
        return;
    }
    setResendSeconds(m_resendSeconds - 1);
    m_timer->start(std::chrono::seconds(1), [this] { tick(); });
}

void LinkAccountSheetModel::stopCountdown()
{
    // Leaves the seconds as they are, which is why tick() sets them to 0 itself.
    m_countdownRunning = false;
    if (m_timer)
        m_timer->cancel();
}

void LinkAccountSheetModel::setStep(Step step)
{
    // Like the other setters below, it signals only a real change, so repeated calls cause no
    // extra updates.
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

void LinkAccountSheetModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void LinkAccountSheetModel::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

void LinkAccountSheetModel::setResendSeconds(int seconds)
{
    if (m_resendSeconds == seconds)
        return;
    m_resendSeconds = seconds;
    emit resendSecondsChanged();
    // The resend label is built from the seconds, so it has to be announced along with the number.
    emit textsChanged();
}

} // namespace corvella
