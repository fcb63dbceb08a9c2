#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

namespace corvella {

// Runs `work` once, on the context's thread, after the window has shown its next frame (frameSwapped may come
// from the render thread), or after the current event when there is no window. Nothing runs when the context
// goes first. Listeners of the root view start their work this way, so that it never holds back its first frame.
void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> work);

} // namespace corvella
