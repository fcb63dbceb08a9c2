#include "main/main_window_raiser.h"

#include "providers/provider_scope.h"

#include <QQuickWindow>

namespace corvella {

void MainWindowRaiser::showWindow()
{
    auto *engine = qobject_cast<QQmlApplicationEngine *>(m_engine.data());
    if (!engine)
        return;
    for (QObject *root : engine->rootObjects()) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (!window)
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
        return;
    }
}

void installMainWindowRaiser(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> guarded(&engine);
    scope.overrideWith(windowRaiserProvider, [guarded](ProviderScope &) -> std::unique_ptr<WindowRaiser> {
        return std::make_unique<MainWindowRaiser>(guarded.data());
    });
}

} // namespace corvella
