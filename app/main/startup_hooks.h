#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// Crash-reporting settings resolved from the environment; opaque to start-up.
struct CrashReportingSettings
{
    QString dsn;
};

// The services that start-up calls, in the order it calls them. Each later area fills in its own step; a
// step that is not built yet does nothing. Tests replace the whole set to check the order and the failure
// handling.
class StartupHooks
{
public:
    virtual ~StartupHooks();

    virtual void capImageCache(qint64 bytes) {}
    // Settings of crash reporting, or none when it is off.
    virtual std::optional<CrashReportingSettings> resolveCrashReporting() { return std::nullopt; }
    // Initialises crash reporting and calls runner inside it. Throws when initialisation fails.
    virtual QCoro::Task<void> runInsideCrashReporting(CrashReportingSettings settings, std::function<QCoro::Task<void>()> runner);
    virtual void initPlatformPlugins() {}
    // Shortest side of the first view's display, in logical pixels.
    virtual double displayShortestSide() { return 0; }
    virtual void lockPortrait() {}
    virtual QCoro::Task<void> initBackendRoute() { co_return; }
    // The first launch after installation wipes the app's keychain items; runs before the backend client
    // restores its session, so that no stale session is used.
    virtual QCoro::Task<void> checkFirstInstall() { co_return; }
    // Opens the root view's window, with none of its pages yet, as soon as it can be made; the later steps
    // go on meanwhile, and runRootView makes its pages (or the whole view, if the window is not made by then).
    virtual void openWindow() {}
    virtual QCoro::Task<void> initBackendClient() { co_return; }
    virtual void initPushAndAnalytics() {}
    virtual QCoro::Task<void> openBoxStore() { co_return; }
    virtual void subscribeToSignIns() {}
    virtual void startReminderResync() {}
    virtual void initAttribution() {}
    virtual QCoro::Task<void> restoreSideNav() { co_return; }
    virtual void runRootView() = 0;
    virtual void afterFirstFrame(std::function<void()> callback) { callback(); }
    virtual void startAttribution() {}
    // Sends a start-up failure to crash reporting; never awaited, failures ignored.
    virtual void reportStartupError(const QString &error, const QString &stack) {}
    // Replaces whatever runs with the start-up error screen.
    virtual void showStartupError(const QString &error, const QString &stack) = 0;
};

} // namespace corvella
