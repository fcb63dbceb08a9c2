#pragma once

class QQmlEngine;

namespace corvella {

class ProviderScope;

// The composition root: every part of the app that answers a seam declared below it puts its own in the
// scope, with the desktop's dialogs made by this engine. Runs once per scope, before the root view reads any
// of them.
void installAppParts(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
