#include "domain/notifications/notification_push_tap.h"

#include "core/router/app_router.h"
#include "core/router/content_links.h"
#include "domain/notifications/notification_providers.h"
#include "domain/notifications/pending_reads_controller.h"
#include "domain/notifications/push_tap_plan.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

QString notificationDisplayText(const QString &text)
{
    return text;
}

NotificationPushTap::NotificationPushTap(ProviderScope &scope)
    : m_scope(&scope)
{
}

void NotificationPushTap::open(QPointer<QObject> context, const PushTap &tap)
{
    if (!m_scope)
        return;
    const PushTapPlan plan = planPushTap(tap.hubOn, tap.canPop, tap.link.isEmpty() ? std::nullopt : std::optional(tap.link), tap.onFeed);
    if (plan.markRead && !tap.notificationId.isEmpty())
        QCoro::Task<> marking = m_scope->read(pendingReadsProvider).markRead(tap.notificationId);
    switch (plan.action) {
    case PushTapAction::openLink:
        if (context)
            m_scope->read(contentLinksProvider).openContentLink(context, tap.link);
        return;
    case PushTapAction::openFeed:
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/notifications"));
        return;
    case PushTapAction::none:
        return;
    }
}

void installNotificationPushTap(ProviderScope &scope)
{
    scope.overrideWith(pushTapSeamProvider, [](ProviderScope &inner) -> std::unique_ptr<PushTapSeam> {
        return std::make_unique<NotificationPushTap>(inner);
    });
}

} // namespace corvella
