/*
 * Builds the app lock out of the scope's keychain, passcode authentication and session source.
 * Reading appLockProvider makes what it depends on through the same scope, and its factory starts
 * loading the settings straight away.
 */
#include "core/app_lock/app_lock_providers.h"

#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "local_auth/passcode_local_authentication.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

// Whether the scope's session source has a session; none where no backend is configured.
AppLockController::SessionPresence sessionPresenceOf(ProviderScope &scope)
{
    // The controller keeps this function, so the scope is held weakly; once it has gone, the
    // answer is that there is no session.
    return [scope = QPointer<ProviderScope>(&scope)]() -> bool {
        if (!scope)
            return false;
        try {
            // Read at each call and not when the lock is built: a source that cannot be made then
            // means no session, instead of stopping the controller from being made.
            return scope->read(authSessionSourceProvider).hasCurrentSession();
        } catch (...) {
            logLine(QStringLiteral("AppLock"), QStringLiteral("no session source: ") + currentExceptionText());
            return false;
        }
    };
}

} // namespace

const Provider<PasscodePromptModel> passcodePromptProvider{"passcodePromptProvider", [](ProviderScope &) {
    return std::make_unique<PasscodePromptModel>();
}};

const Provider<LocalAuthentication> localAuthenticationProvider{"localAuthenticationProvider",
    [](ProviderScope &scope) -> std::unique_ptr<LocalAuthentication> {
        // The passcode authentication gets the same keychain provider as the controller, so the
        // credential and the lock's settings go through one store.
        return std::make_unique<PasscodeLocalAuthentication>(scope.read(keychainStoreProvider),
                                                             scope.read(passcodePromptProvider));
    }};

const Provider<AppLockController> appLockProvider{"appLockProvider", [](ProviderScope &scope) {
    auto controller = std::make_unique<AppLockController>(scope.read(keychainStoreProvider),
                                                          scope.read(localAuthenticationProvider), sessionPresenceOf(scope));
    // Runs on by itself; it logs its own failures and always ends loaded.
    [[maybe_unused]] auto loading = controller->load();
    // The settings may still be loading when the controller is handed out, so readers should look
    // at the state's loaded flag and follow stateChanged.
    return controller;
}};

} // namespace corvella
