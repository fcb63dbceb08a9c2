/*
 * Keeps a copy of the service's record for views and evaluates it again after each published
 * revision. It starts with what the service holds at construction; an evaluation that fails is
 * logged and leaves the previous record and loading state.
 */
#include "core/services/app_config_notifier.h"

#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kAppConfigNotifierTag = QStringLiteral("AppConfig");

} // namespace

AppConfigNotifier::AppConfigNotifier(AppConfigService *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_value(service ? service->current() : AppConfig::defaults())
{
    if (!service)
        return;
    connect(service, &AppConfigService::revisionPublished, this, [this] { evaluate(); });
    evaluate();
}

QCoro::Task<> AppConfigNotifier::evaluate()
{
    const quint64 generation = ++m_generation;
    QPointer<AppConfigNotifier> self = this;
    QPointer<AppConfigService> service = m_service;
    if (!service)
        co_return;
    try {
        const AppConfig record = co_await service->prefetch();
        // A revision published during the wait starts a newer evaluation: with 1 and 2 both
        // running, 1 stops here.
        if (!self || generation != m_generation)
            co_return;
        m_value = record;
        m_loading = false;
        emit valueChanged();
    } catch (...) {
        logLine(kAppConfigNotifierTag, QStringLiteral("configuration for views failed: ") + currentExceptionText());
    }
}

} // namespace corvella
