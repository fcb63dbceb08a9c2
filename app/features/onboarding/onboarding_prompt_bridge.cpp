/*
 * Makes the bridge the host of the scope's prompts as soon as the scope is known.
 */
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

OnboardingPromptBridge::OnboardingPromptBridge(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

void OnboardingPromptBridge::attachTo(ProviderScope &scope)
{
    m_prompts = &scope.read(onboardingPromptsProvider);
    // Registered before the signal goes out, so hasHost() is already true when QML reacts to
    // promptsChanged and connects to the prompts.
    m_prompts->attachHost(this);
    emit promptsChanged();
}

} // namespace corvella
