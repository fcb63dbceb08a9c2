#pragma once

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace corvella {

// The app's main window: the first window the engine made at its root; none before it exists.
QQuickWindow *mainWindowOf(QQmlEngine *engine);
// Its content item, where a part that shows a prompt or a sheet from C++ puts it.
QQuickItem *mainWindowContentOf(QQmlEngine *engine);

} // namespace corvella
