/*
 * Looks the window up afresh among the engine's root objects on each call and takes the content
 * item from that same lookup, so without a window both answers are null.
 */
#include "main/main_window_content.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvella {

QQuickWindow *mainWindowOf(QQmlEngine *engine)
{
    // Root objects are listed by QQmlApplicationEngine, so a plain QQmlEngine has no main window
    // here.
    auto *application = qobject_cast<QQmlApplicationEngine *>(engine);
    if (!application)
        return nullptr;
    for (QObject *root : application->rootObjects()) {
        if (auto *window = qobject_cast<QQuickWindow *>(root))
            return window;
    }
    return nullptr;
}

QQuickItem *mainWindowContentOf(QQmlEngine *engine)
{
    QQuickWindow *window = mainWindowOf(engine);
    return window ? window->contentItem() : nullptr;
}

} // namespace corvella
