#pragma once

#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/passcode_prompt_model.h"
#include "local_auth/local_authentication.h"
#include "providers/provider_scope.h"

namespace corvella {

// The app's passcode prompt, which the app lock's gate draws over the window.
extern const Provider<PasscodePromptModel> passcodePromptProvider;
// The device-owner check: on this desktop the app's own passcode, kept as a hash in the keychain.
extern const Provider<LocalAuthentication> localAuthenticationProvider;
// The app lock; building it starts reading its settings.
extern const Provider<AppLockController> appLockProvider;

} // namespace corvella
