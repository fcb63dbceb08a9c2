/*
 * Sends analytics events for the signed-in user, merging the caller's properties over a fixed
 * platform entry.
 */
#include "domain/referral/providers/referral_events.h"

#include "core/analytics/analytics_service.h"
#include "core/session/session_providers.h"

namespace corvella {

QVariantMap referralEventProperties(const QVariantMap &extra)
{
    QVariantMap properties{{QStringLiteral("platform"), QStringLiteral("macOS")}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

void logReferralEvent(ProviderScope &scope, const QString &event, const QVariantMap &extra)
{
    const QString userId = scope.read(currentUserProvider).userId();
    if (userId.isEmpty())
        return;
    // QCoro tasks start at once and run on after their Task object is destroyed, so dropping this
    // one does not cancel the sending.
    [[maybe_unused]] QCoro::Task<> tracking =
        AnalyticsService::track(scope.read(supabaseClientProvider), userId, event, referralEventProperties(extra));
}

} // namespace corvella
