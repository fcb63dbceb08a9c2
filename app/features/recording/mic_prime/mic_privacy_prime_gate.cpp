/*
 * Links the sheet decision to a view through signals. While maybeShow runs, sheetWanted asks the
 * view for the sheet, and answerSheet stores the reply and emits sheetAnswered to end the wait.
 * The gate can be destroyed during any of these waits, so the coroutines hold a QPointer and test
 * it before touching the gate again.
 */
#include "mic_privacy_prime_gate.h"

#include "coro/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "features/recording/mic_prime/mic_privacy_prime.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

MicPrivacyPrimeGate::MicPrivacyPrimeGate(QObject *parent)
    : QObject(parent)
{
}

MicPrivacyPrimeGate::MicPrivacyPrimeGate(MicPermission *permission, KeychainStore *keychain, QObject *parent)
    : QObject(parent)
    , m_permission(permission)
    , m_keychain(keychain)
{
}

void MicPrivacyPrimeGate::componentComplete()
{
    // A gate constructed with both services keeps them.
    if (m_permission && m_keychain)
        return;
    if (ProviderScope *scope = ProviderScope::of(this)) {
        m_permission = &scope->read(micPermissionProvider);
        m_keychain = &scope->read(keychainStoreProvider);
    }
}

QCoro::Task<bool> MicPrivacyPrimeGate::maybeShow()
{
    // Without its services (no app scope) the gate stands aside rather than blocking every recording.
    if (!m_permission || !m_keychain)
        co_return true;
    QPointer<MicPrivacyPrimeGate> self = this;
    // The sheet lambda is a coroutine that reads its capture; that holds because
    // maybeShowMicPrivacyPrime takes the function by value and keeps it in its own frame.
    auto decision = maybeShowMicPrivacyPrime(
        m_permission, m_keychain, [self] { return !self.isNull(); }, [self]() -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            auto shown = self->showSheet();
            co_return co_await std::move(shown);
        });
    co_return co_await std::move(decision);
}

QCoro::Task<bool> MicPrivacyPrimeGate::showSheet()
{
    QPointer<MicPrivacyPrimeGate> self = this;
    // Reset for each showing, or the previous answer would be returned without waiting.
    m_answer = false;
    m_answered = false;
    auto answered = nextEmission(this, &MicPrivacyPrimeGate::sheetAnswered);
    emit sheetWanted();
    // A view may answer before the wait begins.
    if (!self || m_answered)
        co_return self && m_answer;
    const bool emitted = co_await answered;
    co_return emitted && self && self->m_answer;
}

void MicPrivacyPrimeGate::request()
{
    QPointer<MicPrivacyPrimeGate> self = this;
    // The pointer is passed as a parameter because parameters are copied into the coroutine frame,
    // whereas captures would die with this temporary lambda at the end of the statement.
    [](QPointer<MicPrivacyPrimeGate> self) -> QCoro::Task<void> {
        auto decision = self->maybeShow();
        const bool mayStart = co_await std::move(decision);
        if (self)
            emit self->decided(mayStart);
    }(self);
}

void MicPrivacyPrimeGate::answerSheet(bool accepted)
{
    // Both fields are set before the signal, since the waiting coroutine reads the answer once it
    // resumes.
    m_answer = accepted;
    m_answered = true;
    emit sheetAnswered();
}

} // namespace corvella
