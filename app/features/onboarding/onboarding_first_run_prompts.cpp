/*
 * Adapts OnboardingPrompts to the FirstRunPrompts interface and installs the adapter in a scope.
 * Each call forwards to the prompts object read from the scope and waits for it to finish; if that
 * object is gone, the call ends at once with false or with nothing.
 */
#include "features/onboarding/onboarding_first_run_prompts.h"

#include "domain/settings/first_run/first_run_prompts.h"
#include "features/onboarding/onboarding_prompts.h"
#include "features/onboarding/whats_new.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

class OnboardingFirstRunPrompts final : public FirstRunPrompts
{
public:
    // The provider is read once, here, so the adapter stays with this instance for its whole life.
    explicit OnboardingFirstRunPrompts(ProviderScope &scope)
        : m_prompts(&scope.read(onboardingPromptsProvider))
    {
    }

    QCoro::Task<bool> maybeShowLanguageWelcome(CanInterrupt canInterrupt) override
    {
        QPointer<OnboardingPrompts> prompts = m_prompts;
        if (!prompts)
            co_return false;
        auto showing = prompts->maybeShowLanguageWelcome(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }

    QCoro::Task<bool> maybeShowPostSignupPreferences(CanInterrupt canInterrupt) override
    {
        QPointer<OnboardingPrompts> prompts = m_prompts;
        if (!prompts)
            co_return false;
        auto showing = prompts->maybeShowPostSignupPreferences(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }

    QCoro::Task<void> showWhatsNew() override
    {
        QPointer<OnboardingPrompts> prompts = m_prompts;
        if (!prompts)
            co_return;
        // The offer is a default one, and the choice the user makes is dropped, since this
        // interface has no way to return it.
        auto showing = prompts->showWhatsNew(WhatsNewOffer{});
        co_await std::move(showing);
    }

private:
    QPointer<OnboardingPrompts> m_prompts;
};

} // namespace

void installOnboardingFirstRunPrompts(ProviderScope &scope)
{
    // The factory captures nothing and reads the prompts from the scope it is handed, so it does
    // not depend on the `scope` reference staying valid.
    scope.overrideWith(firstRunPromptsProvider, [](ProviderScope &owner) -> std::unique_ptr<FirstRunPrompts> {
        return std::make_unique<OnboardingFirstRunPrompts>(owner);
    });
}

} // namespace corvella
