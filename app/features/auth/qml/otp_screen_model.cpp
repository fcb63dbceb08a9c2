/*
 * Runs the page where a mailed six-digit code is typed, checked and, after a wait, sent again.
 * Typed text is reduced to digits and the sixth digit starts the check; success leads to the root
 * page, failure empties the field and shows an error. The resend countdown is derived from the
 * time of the last sending, which is also kept in the pending-code store so that a reopened page
 * can continue it. The address must be set before start(), which compares it with the stored one.
 */
#include "features/auth/qml/otp_screen_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "features/auth/auth_navigation.h"
#include "features/auth/email_code_auth.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

OtpScreenModel::OtpScreenModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The timer only triggers tick(), which recomputes the remaining time from the clock, so late
    // timeouts do not add up to an error.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &OtpScreenModel::tick);
    // The button labels are built from the current language, so a language change must make the
    // view read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &OtpScreenModel::stateChanged);
}

OtpScreenModel::~OtpScreenModel() = default;

void OtpScreenModel::attach(Deps deps)
{
    m_deps = std::make_unique<Deps>(std::move(deps));
}

void OtpScreenModel::attachTo(ProviderScope &scope)
{
    attach(Deps{
        scope.read(emailCodeAuthProvider),
        scope.read(preferencesProvider),
        scope.read(authNavigationProvider),
        {},
        {},
    });
    start();
}

void OtpScreenModel::start()
{
    if (!m_deps || m_started)
        return;
    m_started = true;
    // Assumes the code was sent just now; loadSentAt() then replaces this with the stored time if
    // the record is for the same address.
    m_sentAt = now();
    startCountdown();
    loadSentAt();
}

// A change after start() does not look up the stored sending time again.
void OtpScreenModel::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

bool OtpScreenModel::gmail() const
{
    return isGmailAddress(m_email);
}

QString OtpScreenModel::resendLabel() const
{
    // A running send takes precedence over the countdown. The countdown stands at the end of the
    // English text but at the start of the Burmese one, so each is joined separately.
    if (m_resending)
        return l10nText(QStringLiteral("Sending…"), QStringLiteral("ပို့နေပါတယ်…"));
    if (m_secondsLeft <= 0)
        return l10nText(QStringLiteral("Send a new code"), QStringLiteral("ကုဒ်အသစ် ပို့မယ်"));
    const QString countdown = formatCountdown(m_secondsLeft);
    return l10nText(QStringLiteral("Send a new code in ") + countdown,
                    countdown + QStringLiteral(" အကြာမှာ ကုဒ်အသစ် ပို့နိုင်မယ်"));
}

QString OtpScreenModel::verifyLabel() const
{
    return m_verifying ? l10nText(QStringLiteral("Checking…"), QStringLiteral("စစ်နေပါတယ်…"))
                       : l10nText(QStringLiteral("Verify"), QStringLiteral("အတည်ပြုမယ်"));
}

// Keeps ASCII digits only and stops at six: "12 34-567" becomes "123456", so a pasted code with
// separators works.
void OtpScreenModel::setCode(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
        if (digits.size() == 6)
            break;
    }
    // Signals even when the digits are unchanged: typing "12a" over "12" filters back to "12", and
    // the field must be told to drop the letter.
    if (m_verifying || digits == m_code) {
        // The field is read-only during a check; keep showing what is being checked.
        emit codeChanged();
        return;
    }
    setCodeText(digits);
    setError(QString());
    if (m_code.size() == 6)
        verify();
}

void OtpScreenModel::setCodeText(const QString &text)
{
    if (m_code == text)
        return;
    m_code = text;
    emit codeChanged();
    emit stateChanged();
}

void OtpScreenModel::verify()
{
    const QString code = m_code.trimmed();
    if (!m_deps || m_verifying || code.size() != 6)
        return;
    setVerifying(true);
    setError(QString());
    // The code is passed by value, so the coroutine keeps its own copy when m_code is cleared.
    runVerify(code);
}

QCoro::Task<void> OtpScreenModel::runVerify(QString code)
{
    QPointer<OtpScreenModel> self(this);
    EmailCodeAuth &auth = m_deps->auth;
    const QString email = m_email;
    // Taken before the wait: a successful sign-in takes the app off this page at once, and the code it used
    // must not reopen the code page at the next sign-in screen.
    PendingCodeStore pending = store();
    std::exception_ptr failure;
    try {
        auto task = auth.verifyCode(email, code);
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        pending.clear();
    if (!self)
        co_return;
    if (!failure) {
        m_deps->navigation.go(QStringLiteral("/"));
    } else {
        // m_verifying is still true here, so a setCode() call caused by emptying the field returns
        // early and cannot clear the error set below.
        setCodeText(QString());
        emit focusRequested();
        setError(authFriendlyMessage(failure, AuthStep::verifyCode));
    }
    setVerifying(false);
}

void OtpScreenModel::resend()
{
    if (!m_deps || !canResend())
        return;
    setResending(true);
    setError(QString());
    // Discards the digits typed so far, since a new code is about to be requested.
    setCodeText(QString());
    runResend();
}

QCoro::Task<void> OtpScreenModel::runResend()
{
    QPointer<OtpScreenModel> self(this);
    EmailCodeAuth &auth = m_deps->auth;
    const QString email = m_email;
    std::exception_ptr failure;
    try {
        auto task = auth.sendCode(email);
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        // Only a successful send restarts the wait. After a failure the old sending time stays, so
        // the user can retry without a new countdown.
        m_sentAt = now();
        // Saves the address captured before the wait, the one this code was sent to.
        store().save(email, m_sentAt);
        startCountdown();
        emit notice(l10nText(QStringLiteral("New code sent. Use the code in the newest email."),
                             QStringLiteral("ကုဒ်အသစ် ပို့ပြီးပါပြီ။ နောက်ဆုံးရောက်တဲ့ အီးမေးလ်ထဲက ကုဒ်ကို သုံးပါ။")));
    } else {
        setError(authFriendlyMessage(failure, AuthStep::sendCode));
    }
    setResending(false);
}

void OtpScreenModel::openGmail()
{
    bool opened = false;
    QString failure;
    try {
        opened = openExternalLink(gmailInboxUrl, m_deps ? m_deps->opener : UrlOpener());
        if (!opened)
            failure = QStringLiteral("not opened");
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!opened)
        logLine(QStringLiteral("Otp"), QStringLiteral("open Gmail failed: ") + failure);
}

void OtpScreenModel::leave()
{
    if (!m_deps)
        return;
    // Forgets the pending code before leaving, while the model is certain to exist, so the login
    // screen's restore has no record to reopen.
    store().clear();
    m_deps->navigation.pop();
}

void OtpScreenModel::startCountdown()
{
    m_timer.stop();
    // Refreshes m_secondsLeft before the test below, which would otherwise use the value from the
    // previous countdown.
    tick();
    if (m_deps && m_deps->runTimer && m_secondsLeft > 0)
        m_timer.start();
}

void OtpScreenModel::tick()
{
    const int left = resendSecondsLeft(m_sentAt, now());
    if (left != m_secondsLeft) {
        m_secondsLeft = left;
        emit secondsLeftChanged();
        emit stateChanged();
    }
    if (left == 0)
        m_timer.stop();
}

void OtpScreenModel::loadSentAt()
{
    const std::optional<PendingEmailCode> pending = store().read();
    // Letter case is ignored, but a record for another address is not used. If the stored wait is
    // already over, tick() also stops the timer.
    if (pending && pending->email.compare(m_email, Qt::CaseInsensitive) == 0) {
        m_sentAt = pending->sentAt;
        tick();
    }
}

void OtpScreenModel::setVerifying(bool value)
{
    if (m_verifying == value)
        return;
    m_verifying = value;
    emit verifyingChanged();
    emit stateChanged();
}

void OtpScreenModel::setResending(bool value)
{
    if (m_resending == value)
        return;
    m_resending = value;
    emit resendingChanged();
    emit stateChanged();
}

void OtpScreenModel::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

QDateTime OtpScreenModel::now() const
{
    return m_deps && m_deps->now ? m_deps->now() : QDateTime::currentDateTime();
}

// Reads m_deps unchecked, so it may be called only after attach(); the callers here check that
// first.
PendingCodeStore OtpScreenModel::store() const
{
    return PendingCodeStore(m_deps->preferences, m_deps->now);
}

} // namespace corvella
