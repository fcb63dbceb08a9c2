/*
 * Brings the app to the front by two routes. A call first asks the host over its shell channel, if
 * that is open, then raises the engine's own window without waiting for the host's answer. The
 * install function makes this the raiser that the scope provides.
 */
#include "main/main_window_raiser.h"

#include "main/main_window_content.h"

#include "domain/mac/host_protocol.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>

namespace corvella {

namespace {

// The host program owns the window on the desktop that has one: it is asked to bring it forward itself.
void askHostToShowWindow()
{
    HostChannels &channels = HostChannels::process();
    if (!channels.hostEndOpen(HostChannels::shell))
        return;
    // The channel is a parameter and not a capture: captures would be gone with the temporary
    // lambda while the call is still awaited.
    [](HostChannel &shell) -> QCoro::Task<> {
        try {
            co_await shell.invoke(host_protocol::shell_out::showWindow);
        } catch (const std::exception &failure) {
            logLine(QStringLiteral("MainWindowRaiser"), QStringLiteral("the host did not show the window: ")
                                                         + QString::fromUtf8(failure.what()));
        }
    }(channels.appEnd(HostChannels::shell));
}

} // namespace

void MainWindowRaiser::showWindow()
{
    askHostToShowWindow();
    QQuickWindow *window = mainWindowOf(m_engine.data());
    if (!window)
        return;
    // Clears just the minimised flag, so a window that is also maximised stays maximised when
    // restored.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

void installMainWindowRaiser(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> guarded(&engine);
    scope.overrideWith(windowRaiserProvider, [guarded](ProviderScope &) -> std::unique_ptr<WindowRaiser> {
        return std::make_unique<MainWindowRaiser>(guarded.data());
    });
}

} // namespace corvella
