/*
 * Runs the start-up hooks in a fixed order, in two stages: the environment and crash reporting
 * first, then the app itself. A failure in a required step goes to one place that logs it, reports
 * it if reporting is on, and shows the error screen. Push, analytics and attribution are optional:
 * their failures are only logged.
 */
#include "main/startup.h"

#include "core/config/env.h"
#include "logging/log.h"

#include "core/privacy/redaction.h"
#include "logging/exception_text.h"


#include <typeinfo>

namespace corvella {

namespace {
constexpr qint64 kImageCacheBytes = 50'331'648; // 48 MiB
}

Startup::Startup(StartupHooks &hooks, Flavor flavor)
    : m_hooks(hooks)
    , m_flavor(flavor)
{
}

QCoro::Task<void> Startup::main(std::function<void()> loadEnv)
{
    m_hooks.capImageCache(kImageCacheBytes);
    if (m_flavor == Flavor::prod)
        setDebugLoggingSilenced(true);

    try {
        loadEnv();
    } catch (...) {
        // Crash reporting is not resolved yet, so the failure is shown without being reported.
        presentStartupError(currentExceptionText(), currentStackTrace(), false);
        co_return;
    }

    const std::optional<CrashReportingSettings> settings = m_hooks.resolveCrashReporting();
    if (!settings) {
        co_await startApp(false);
        co_return;
    }

    // Tells a failed initialisation from an error after the app began. If the runner never
    // started, nothing is on screen and the error screen is needed; if it did, startApp has
    // handled its own failures, so a later error is only logged.
    bool runnerStarted = false;
    try {
        co_await m_hooks.runInsideCrashReporting(*settings, [this, &runnerStarted]() -> QCoro::Task<void> {
            runnerStarted = true;
            co_await startApp(true);
        });
    } catch (const std::exception &error) {
        logLine(QStringLiteral("startup"), QStringLiteral("Sentry init failed (%1)").arg(readableTypeName(typeid(error))));
        if (!runnerStarted)
            presentStartupError(currentExceptionText(), currentStackTrace(), false);
    } catch (...) {
        logLine(QStringLiteral("startup"), QStringLiteral("Sentry init failed (unknown)"));
        if (!runnerStarted)
            presentStartupError(currentExceptionText(), currentStackTrace(), false);
    }
}

QCoro::Task<void> Startup::startApp(bool reporting)
{
    try {
        m_hooks.initPlatformPlugins();
        // A shortest side of 600 leaves rotation free; 599 locks portrait, and so does the default
        // hook's 0.
        if (!isTabletDisplay(m_hooks.displayShortestSide()))
            m_hooks.lockPortrait();
        co_await m_hooks.initBackendRoute();
        co_await m_hooks.checkFirstInstall();
        m_hooks.openWindow();
        co_await m_hooks.initBackendClient();
        // Has its own try so that a failure here does not reach the outer catch and end the start.
        try {
            m_hooks.initPushAndAnalytics();
        } catch (...) {
            logLine(QStringLiteral("Firebase"), QStringLiteral("init failed: ") + currentExceptionText());
        }
        co_await m_hooks.openBoxStore();
        m_hooks.subscribeToSignIns();
        m_hooks.startReminderResync();
        try {
            m_hooks.initAttribution();
        } catch (...) {
            logLine(QStringLiteral("Attribution"), QStringLiteral("init failed: ") + currentExceptionText());
        }
        co_await m_hooks.restoreSideNav();
        m_hooks.runRootView();
        // The callback holds this object, so it must live until the first frame, beyond the end of
        // this coroutine.
        m_hooks.afterFirstFrame([this] { m_hooks.startAttribution(); });
    } catch (...) {
        presentStartupError(currentExceptionText(), currentStackTrace(), reporting);
    }
}

void Startup::logStartupFailure(const QString &error, const QString &stack)
{
    logLine(QStringLiteral("startup"), QStringLiteral("FATAL: ") + redactLogText(error) + QLatin1Char('\n') + stack);
}

void Startup::presentStartupError(const QString &error, const QString &stack, bool report)
{
    // The screen shows the whole text; the log gets it with secrets and private paths masked.
    logStartupFailure(error, stack);
    if (report) {
        try {
            m_hooks.reportStartupError(error, stack);
        } catch (...) {
            // Reporting a start-up failure must never hide the error screen.
        }
    }
    // Comes last and outside the try, so it runs whether or not the report succeeded.
    m_hooks.showStartupError(error, stack);
}

} // namespace corvella
