/*
 * Writes one event as a row through the backend client and logs a failed insert instead of
 * throwing. The texts and properties are taken by value and stay alive in the coroutine while the
 * insert is awaited.
 */
#include "core/analytics/analytics_service.h"

#include "backend_client/backend_client.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonObject>

namespace corvella {

QCoro::Task<> AnalyticsService::track(BackendClient &client, QString userId, QString event, QVariantMap properties)
{
    const QJsonObject row{{QStringLiteral("user_id"), userId},
                          {QStringLiteral("event"), event},
                          {QStringLiteral("properties"), QJsonObject::fromVariantMap(properties)}};
    try {
        co_await client.from(QStringLiteral("analytics_events")).insert(row).execute();
    } catch (...) {
        logLine(QStringLiteral("Analytics"),
                QStringLiteral("Failed to track \"") + event + QStringLiteral("\": ") + currentExceptionText());
    }
}

} // namespace corvella
