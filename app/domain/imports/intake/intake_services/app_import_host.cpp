/*
 * Answers the import's questions about the app from its settings service, analytics client and
 * lifecycle source. The settings and the lifecycle may go away first: defaults and "not suspended"
 * then stand in for them.
 */
#include "domain/imports/intake/intake_services/app_import_host.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "core/services/app_config_service.h"
#include "lifecycle/lifecycle_source.h"
#include "logging/log.h"

#include <QCoreApplication>

namespace corvella {

namespace {

// Takes its arguments by value, so they stay alive while it is suspended. Nobody awaits it, so a
// failure has to be caught here.
QCoro::Task<void> trackWith(AnalyticsClient *analytics, QString event, QVariantMap params)
{
    try {
        auto sending = analytics->logEvent(event, std::move(params));
        co_await std::move(sending);
    } catch (...) {
        logLine(QStringLiteral("AudioImport"), QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

AppImportHost::AppImportHost(QPointer<AppConfigService> config, AnalyticsClient *analytics,
                             QPointer<LifecycleSource> lifecycle)
    : m_config(std::move(config))
    , m_analytics(analytics)
    , m_lifecycle(std::move(lifecycle))
{
}

AppConfig AppImportHost::config() const
{
    return m_config ? m_config->current() : AppConfig::defaults();
}

void AppImportHost::track(QString event, QVariantMap params)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    trackWith(m_analytics, std::move(event), std::move(params));
}

bool AppImportHost::extractionCutShort() const
{
    if (QCoreApplication::closingDown())
        return true;
    if (!m_lifecycle)
        return false;
    const AppLifecycleState state = m_lifecycle->state();
    return state == AppLifecycleState::paused || state == AppLifecycleState::detached;
}

} // namespace corvella
