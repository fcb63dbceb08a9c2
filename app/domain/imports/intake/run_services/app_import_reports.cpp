/*
 * Passes an import's failures to the crash reporter and analytics, and writes its metrics in the
 * background. Neither method makes its caller wait: the analytics and flush tasks are started and
 * their handles dropped.
 */
#include "domain/imports/intake/run_services/app_import_reports.h"

#include "analytics/analytics_client.h"
#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/sentry/app_crash_reporting.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Nobody awaits this task, so errors are caught and logged here or they would go unseen. Both
// parameters are taken by value because the coroutine may run on after flushMetrics has returned.
QCoro::Task<> flushed(TranscriptionMetricsCollector metrics, QPointer<ProviderScope> scope)
{
    try {
        if (scope) {
            auto writing = metrics.flush(*scope);
            co_await std::move(writing);
        }
    } catch (...) {
        logLine(QStringLiteral("AudioImport"), QStringLiteral("metrics flush failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

AppImportReports::AppImportReports(QPointer<BackendClient> client, AnalyticsClient *analytics,
                                   QPointer<ProviderScope> scope)
    : m_client(std::move(client))
    , m_analytics(analytics)
    , m_scope(std::move(scope))
{
}

void AppImportReports::reportFailure(std::exception_ptr error, ImportFailureContext context)
{
    // With no client or nobody signed in, the failure is reported under an empty user id.
    const std::optional<User> user = m_client ? m_client->auth().currentUser() : std::nullopt;
    // Copied so that the callback captures the pointer itself and not this object.
    AnalyticsClient *analytics = m_analytics;
    reportImportFailure(
        error, std::nullopt, context, user ? user->id : QString(),
        [analytics](const QString &event, const QVariantMap &properties) {
            if (analytics)
                [[maybe_unused]] auto sending = analytics->logEvent(event, properties);
        },
        appCrashReporter());
}

void AppImportReports::flushMetrics(TranscriptionMetricsCollector metrics)
{
    if (!m_scope)
        return;
    [[maybe_unused]] auto flushing = flushed(std::move(metrics), m_scope);
}

} // namespace corvella
