#pragma once

#include "core/config/env.h"
#include "main/startup_hooks.h"

#include <QCoroTask>

namespace corvella {

// The app library's start-up sequence. Every failure ends on the start-up error screen; nothing escapes.
class Startup
{
public:
    // hooks must outlive the sequence. The flavour is the build's own outside tests.
    explicit Startup(StartupHooks &hooks, Flavor flavor = Env::flavor());

    // Loads the environment file through loadEnv (Env::load in the app), then starts the app, inside crash
    // reporting when it is configured.
    QCoro::Task<void> main(std::function<void()> loadEnv);
    // The second stage; never throws.
    QCoro::Task<void> startApp(bool reporting);
    void presentStartupError(const QString &error, const QString &stack, bool report);
    // The log's line for a start-up failure: the error with secrets and private paths masked, then the stack.
    static void logStartupFailure(const QString &error, const QString &stack);

    // Whether the display counts as a tablet layout: shortest side at least 600 logical pixels.
    static bool isTabletDisplay(double shortestSideLogical) { return shortestSideLogical >= 600; }

private:
    StartupHooks &m_hooks;
    Flavor m_flavor;
};

} // namespace corvella
