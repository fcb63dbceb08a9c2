/*
 * Supplies prompts that answer "not shown" without ever calling canInterrupt, and the flag through
 * which the what's-new sheet is requested. Both are reached through providers.
 */
#include "domain/settings/first_run/first_run_prompts.h"

namespace corvella {

namespace {

// Without the onboarding's views there is nothing to show.
class NoFirstRunPrompts final : public FirstRunPrompts
{
public:
    QCoro::Task<bool> maybeShowLanguageWelcome(CanInterrupt) override { co_return false; }
    QCoro::Task<bool> maybeShowPostSignupPreferences(CanInterrupt) override { co_return false; }
    QCoro::Task<void> showWhatsNew() override { co_return; }
};

} // namespace

// The return type is spelled out because make_unique yields a pointer to the derived class, not to
// the interface.
const Provider<FirstRunPrompts> firstRunPromptsProvider{"firstRunPromptsProvider",
    [](ProviderScope &) -> std::unique_ptr<FirstRunPrompts> { return std::make_unique<NoFirstRunPrompts>(); }};

const Provider<FlagNotifier> whatsNewRequestProvider{"whatsNewRequestProvider", [](ProviderScope &) {
    return std::make_unique<FlagNotifier>();
}};

} // namespace corvella
