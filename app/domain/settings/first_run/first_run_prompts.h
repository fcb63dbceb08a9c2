#pragma once

#include "core/app_listeners/upload_services.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace corvella {

// The first-run prompts the shell asks for after sign-in, drawn by the onboarding's views: the language
// welcome, the post-sign-up survey and the what's-new sheet. Each answers whether it showed. The stand-in
// shows nothing; the onboarding installs its prompts in its place.
class FirstRunPrompts : public QObject
{
    Q_OBJECT
public:
    using CanInterrupt = std::function<bool()>;

    using QObject::QObject;

    virtual QCoro::Task<bool> maybeShowLanguageWelcome(CanInterrupt canInterrupt) = 0;
    virtual QCoro::Task<bool> maybeShowPostSignupPreferences(CanInterrupt canInterrupt) = 0;
    // The sheet only informs: no sample notes and no connected apps exist yet, so "Got it" just closes it.
    virtual QCoro::Task<void> showWhatsNew() = 0;
};

extern const Provider<FirstRunPrompts> firstRunPromptsProvider;

// Content links ask for the what's-new sheet by setting this flag; the shell shows the sheet and clears it.
extern const Provider<FlagNotifier> whatsNewRequestProvider;

} // namespace corvella
