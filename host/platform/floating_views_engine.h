#pragma once

#include <memory>

class QQmlEngine;

namespace corvella {

// The one QML engine of the host's floating views (the call cards, the recording bar, the tray's panel),
// made when the first of them shows, never at start. It is apart from the app's engine, which the program
// destroys before the shell's parts that own these views.
class FloatingViewsEngine
{
public:
    FloatingViewsEngine();
    ~FloatingViewsEngine();
    FloatingViewsEngine(const FloatingViewsEngine &) = delete;
    FloatingViewsEngine &operator=(const FloatingViewsEngine &) = delete;

    // The engine, made on the first call; it finds the host's views (Corvella.Host) and Qt's own modules.
    QQmlEngine &engine();

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace corvella
