#pragma once

class QQmlEngine;

namespace corvella {

class ProviderScope;

// Passkeys made on a security key over USB, its touch and PIN prompt shown over the main window: what the
// passkeys page's "add" reaches.
void installSecurityKeyPasskeys(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
