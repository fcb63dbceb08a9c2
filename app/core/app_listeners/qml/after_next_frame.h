#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QQuickWindow;

namespace corvella {

class ProviderScope;

// How long work waits for a frame before it runs all the same.
inline constexpr std::chrono::milliseconds kFrameWaitAtMost{1000};

// Runs `work` once, on the application's thread (where the context lives), after the window has shown a frame
// synchronised after this call (a frame already on its way shows what was there before), at the latest after
// kFrameWaitAtMost, or after the current event when there is no window. Nothing runs when the context goes
// first.
void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> work);

// Runs `work` once, like runAfterNextFrame, but while the scope's router stands on the splash it waits for the
// first frame after the router has left it. Listeners of the root view start their work this way, so that it
// competes neither with the splash nor with the screen the splash hands over to, whose compilation runs
// during the splash's wait. A scope without a router (a view rendered alone) waits for the next frame only.
void runAfterSplashFrame(QQuickWindow *window, ProviderScope *scope, QObject *context, std::function<void()> work);

} // namespace corvella
