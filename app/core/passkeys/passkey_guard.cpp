/*
 * Turns whatever a passkey operation threw into a PasskeyException, and a failure kind into words
 * for the person. Technical detail goes into the exception's cause and, for the less expected
 * errors, into the log, while passkeyFailureMessage works from the kind alone. An authenticator's
 * unsupported, cancelled, timed-out and excluded answers are ordinary outcomes and are not logged.
 */
#include "core/passkeys/passkey_guard.h"

#include "backend_client/backend_errors.h"
#include "core/l10n/app_localizations.h"
#include "logging/log.h"
#include "passkeys/passkey_authenticator_error.h"

namespace corvella {

namespace {

const QString kPasskeyTag = QStringLiteral("Passkey");

PasskeyException passkeyFromAuthenticator(const PasskeyAuthenticatorError &error)
{
    using Kind = PasskeyAuthenticatorError::Kind;
    switch (error.kind()) {
    case Kind::unsupported: return {PasskeyFailure::unsupported, error.message()};
    // A prompt that runs out of time counts as cancelled, so passkeyFailureMessage has no text for
    // it either.
    case Kind::cancelled:
    case Kind::timedOut: return {PasskeyFailure::cancelled, error.message()};
    case Kind::excluded: return {PasskeyFailure::alreadyAdded, error.message()};
    // Has the same kind as a general failure, so only this log line and the cause tell the two
    // apart.
    case Kind::domainNotAssociated:
        logLine(kPasskeyTag, QStringLiteral("domain not associated: ") + error.message());
        return {PasskeyFailure::failed, error.message()};
    case Kind::failed: break;
    }
    logLine(kPasskeyTag, QStringLiteral("failed: ") + error.message());
    return {PasskeyFailure::failed, error.message()};
}

} // namespace

PasskeyException passkeyExceptionFrom(std::exception_ptr thrown)
{
    // Rethrowing recovers the type behind the pointer, which must not be null. The order of the
    // handlers matters: std::exception is a base of PasskeyException and would take it if it came
    // first, losing its kind.
    try {
        std::rethrow_exception(thrown);
    } catch (const PasskeyException &error) {
        // Already translated: it keeps its kind and cause and is not logged a second time.
        return error;
    } catch (const PasskeyAuthenticatorError &error) {
        return passkeyFromAuthenticator(error);
    } catch (const AuthError &error) {
        // An error without a code is treated as having an empty one, so it ends as failed; only
        // the code "passkey_disabled" gives disabled.
        const QString code = error.code().value_or(QString());
        logLine(kPasskeyTag, QStringLiteral("auth error ") + code + QStringLiteral(": ") + error.message());
        return {code == QLatin1String("passkey_disabled") ? PasskeyFailure::disabled : PasskeyFailure::failed,
                error.message()};
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        logLine(kPasskeyTag, QStringLiteral("failed: ") + text);
        return {PasskeyFailure::failed, text};
    } catch (...) {
        logLine(kPasskeyTag, QStringLiteral("failed: unknown error"));
        return {PasskeyFailure::failed, QStringLiteral("unknown error")};
    }
}

// An empty optional means that there is nothing to tell the person, so callers have to check
// before showing the text.
std::optional<QString> passkeyFailureMessage(PasskeyFailure failure)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // Taken from the same l10n as the sentences around it, so that the word and the sentence share
    // one language.
    const QString device = deviceWord(l10n);
    switch (failure) {
    case PasskeyFailure::cancelled: return std::nullopt;
    case PasskeyFailure::noPasskey:
        return l10n.text(QStringLiteral("No passkey for Corvella on this ") + device
                             + QStringLiteral(". Sign in another way, then add one in Data & Privacy."),
                         QStringLiteral("ဒီ") + device
                             + QStringLiteral("မှာ Corvella အတွက် passkey မရှိသေးပါ။ တခြားနည်းနဲ့ ဝင်ပြီး \"ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု\" ထဲမှာ ထည့်ပါ။"));
    case PasskeyFailure::alreadyAdded:
        return l10n.text(QStringLiteral("This ") + device + QStringLiteral(" already has a passkey for your account."),
                         QStringLiteral("ဒီ") + device + QStringLiteral("မှာ သင့်အကောင့်အတွက် passkey ရှိပြီးသားပါ။"));
    case PasskeyFailure::unsupported:
        return l10n.text(QStringLiteral("This ") + device + QStringLiteral(" can't use passkeys. Sign in another way."),
                         QStringLiteral("ဒီ") + device + QStringLiteral("မှာ passkey သုံးလို့ မရပါ။ တခြားနည်းနဲ့ ဝင်ပါ။"));
    case PasskeyFailure::notSetUp:
        return l10n.text(QStringLiteral("Set up a password manager on this ") + device + QStringLiteral(" first, then try again."),
                         QStringLiteral("ဒီ") + device + QStringLiteral("မှာ password manager ကို အရင် ဖွင့်ပြီးမှ ထပ်မံကြိုးစားကြည့်ပါ။"));
    case PasskeyFailure::disabled:
        return l10n.text(QStringLiteral("Passkeys aren't available right now. Sign in another way."),
                         QStringLiteral("Passkey ကို အခု သုံးလို့ မရသေးပါ။ တခြားနည်းနဲ့ ဝင်ပါ။"));
    // Goes on to the general message, which suits any cause because it names none.
    case PasskeyFailure::failed: break;
    }
    return l10n.text(QStringLiteral("Couldn't use your passkey. Try again, or sign in another way."),
                     QStringLiteral("Passkey ကို သုံးလို့ မရပါ။ ထပ်မံကြိုးစားပါ (သို့) တခြားနည်းနဲ့ ဝင်ပါ။"));
}

} // namespace corvella
