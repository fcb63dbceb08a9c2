/*
 * By default the runner is simply awaited, and its exceptions pass to the caller.
 */
#include "main/startup_hooks.h"

namespace corvella {

StartupHooks::~StartupHooks() = default;

QCoro::Task<void> StartupHooks::runInsideCrashReporting(CrashReportingSettings, std::function<QCoro::Task<void>()> runner)
{
    co_await runner();
}

} // namespace corvella
