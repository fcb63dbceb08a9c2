#pragma once

namespace corvella {

class ProviderScope;

// The shell's first-run prompts are the onboarding's: the language welcome, the survey and the what's-new
// sheet, drawn by the prompt host the shell places.
void installOnboardingFirstRunPrompts(ProviderScope &scope);

} // namespace corvella
