/*
 * Turns the exchange with the QML host into calls that can be awaited. The language welcome and
 * the survey build a gate of callbacks over the scope's providers and leave the decision to a free
 * function; the what's-new sheet goes straight to present(). There a "wanted" signal goes out and
 * answer() ends the wait. All three share one answer slot, so one prompt must finish before the
 * next is presented.
 */
#include "features/onboarding/onboarding_prompts.h"
#include "features/onboarding/onboarding_prompt_bridge.h"

#include "coro/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "features/onboarding/language_welcome.h"
#include "features/onboarding/post_signup_preferences.h"
#include "features/onboarding/whats_new_texts.h"
#include "domain/settings/providers/app_locale_notifier.h"

#include <QCoroTimer>

namespace corvella {

namespace {

QCoro::Task<void> sleepMs(int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

} // namespace

OnboardingPrompts::OnboardingPrompts(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
}

void OnboardingPrompts::attachHost(QObject *host)
{
    m_host = host;
}

void OnboardingPrompts::answer(const QVariant &result)
{
    // The result and the flag are set before the signal, so present() finds them whether the
    // answer comes during ask() or later.
    m_answer = result;
    m_answered = true;
    emit answered();
}

QCoro::Task<QVariant> OnboardingPrompts::present(std::function<void()> ask)
{
    if (!hasHost())
        co_return QVariant();
    QPointer<OnboardingPrompts> self(this);
    // Cleared before asking, so the previous prompt's answer cannot be taken for this one.
    m_answer = QVariant();
    m_answered = false;
    auto closing = nextEmission(this, &OnboardingPrompts::answered);
    ask();
    // A host may answer before the wait begins.
    if (!self || m_answered)
        co_return self ? m_answer : QVariant();
    // This object may be destroyed during the wait, so its members are reached only through `self`
    // afterwards.
    const bool closed = co_await closing;
    co_return closed && self ? self->m_answer : QVariant();
}

QCoro::Task<bool> OnboardingPrompts::maybeShowLanguageWelcome(CanInterrupt canInterrupt)
{
    if (!m_scope)
        co_return false;
    QPointer<OnboardingPrompts> self(this);
    ProviderScope &scope = *m_scope;
    LanguageWelcomeGate gate;
    gate.keychain = &scope.read(keychainStoreProvider);
    // Captures the notifier weakly and reads its state when the gate asks, so a language chosen
    // after the gate was built still counts.
    gate.chosenLanguage = [locale = QPointer(&scope.read(appLocaleProvider))]() -> std::optional<QString> {
        return locale ? locale->state() : std::nullopt;
    };
    gate.sleep = sleepMs;
    // With no host attached, the gate stops after its pause and before it marks the dialog as
    // shown.
    gate.stillMounted = [self] { return self && self->hasHost(); };
    gate.canInterrupt = std::move(canInterrupt);
    gate.showDialog = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        // The answer itself is dropped; the gate only needs to know that the dialog has closed.
        auto presenting = self->present([self] { emit self->languageWelcomeWanted(); });
        co_await std::move(presenting);
    };
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one.
    auto deciding = corvella::maybeShowLanguageWelcome(std::move(gate));
    co_return co_await std::move(deciding);
}

QCoro::Task<bool> OnboardingPrompts::maybeShowPostSignupPreferences(CanInterrupt canInterrupt)
{
    if (!m_scope)
        co_return false;
    QPointer<OnboardingPrompts> self(this);
    ProviderScope &scope = *m_scope;
    QPointer<FirstRunNeighbours> neighbours(&scope.read(firstRunNeighboursProvider));
    PostSignupGate gate;
    gate.keychain = &scope.read(keychainStoreProvider);
    // The sign-in check comes first, so a signed-out user yields no id whatever userId() would
    // return.
    gate.userId = [user = QPointer(&scope.read(currentUserProvider))]() -> std::optional<QString> {
        if (!user || !user->signedIn())
            return std::nullopt;
        return user->userId();
    };
    gate.loadProfile = [neighbours](int waitMs) -> QCoro::Task<std::optional<OnboardingProfile>> {
        if (!neighbours)
            co_return std::nullopt;
        auto loading = neighbours->loadProfile(waitMs);
        co_return co_await std::move(loading);
    };
    gate.sleep = sleepMs;
    gate.stillMounted = [self] { return self && self->hasHost(); };
    gate.canInterrupt = std::move(canInterrupt);
    gate.showSheet = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto presenting = self->present([self] { emit self->preferencesWanted(); });
        co_await std::move(presenting);
    };
    auto deciding = corvella::maybeShowPostSignupPreferences(std::move(gate));
    co_return co_await std::move(deciding);
}

QCoro::Task<std::optional<WhatsNewChoice>> OnboardingPrompts::showWhatsNew(WhatsNewOffer offer)
{
    const QVariantList rows = WhatsNewTexts::rows(offer);
    QPointer<OnboardingPrompts> self(this);
    auto presenting = present([self, rows] {
        if (self)
            emit self->whatsNewWanted(rows);
    });
    // Without a host the result is an invalid QVariant, whose toString() is empty, so no button's
    // name reaches the conversion.
    const QVariant result = co_await std::move(presenting);
    co_return whatsNewChoiceFromName(result.toString());
}

// A new instance has no host; requests show nothing until a bridge calls attachHost.
const Provider<OnboardingPrompts> onboardingPromptsProvider{"onboardingPromptsProvider", [](ProviderScope &scope) {
    return std::make_unique<OnboardingPrompts>(scope);
}};

} // namespace corvella
