#pragma once

#include "core/push/window_raiser.h"

#include <QPointer>
#include <QQmlApplicationEngine>

class QQmlEngine;

namespace corvella {

class ProviderScope;

// The app's main window, the engine's first top-level window, brought to the front: shown (restored when
// minimised), raised and activated.
class MainWindowRaiser : public WindowRaiser
{
public:
    // Does nothing once the engine is gone.
    explicit MainWindowRaiser(QQmlEngine *engine) : m_engine(engine) {}
    void showWindow() override;

private:
    QPointer<QQmlEngine> m_engine;
};

// A tapped push brings this engine's window forward.
void installMainWindowRaiser(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
