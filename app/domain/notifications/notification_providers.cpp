#include "domain/notifications/notification_providers.h"

#include "core/db/local_cache_db.h"
#include "core/push/unread_count.h"
#include "core/session/session_providers.h"
#include "core/state/first_screen_shown.h"
#include "domain/notifications/backend_notification_source.h"
#include "domain/notifications/feed_unread_count.h"
#include "domain/notifications/notification_feed.h"
#include "domain/notifications/pending_reads_controller.h"
#include "providers/provider_scope.h"

#include <QTimer>

namespace corvella {

const Provider<NotificationSource> notificationSourceProvider{"notificationSourceProvider", [](ProviderScope &scope) {
    return std::make_unique<BackendNotificationSource>(scope.read(supabaseClientProvider));
}};

const Provider<PendingReadsController> pendingReadsProvider{"pendingReadsProvider", [](ProviderScope &scope) {
    NotificationSource *source = &scope.read(notificationSourceProvider);
    auto send = [source](QString id) -> QCoro::Task<> { co_await source->markRead(std::optional<QString>(id)); };
    return std::make_unique<PendingReadsController>(scope.read(currentUserProvider), send,
                                                    NotificationCache(&scope.read(localCacheDbProvider)));
}};

const Provider<NotificationFeed> notificationsStreamProvider{"notificationsStreamProvider", [](ProviderScope &scope) {
    auto feed = std::make_unique<NotificationFeed>(scope.read(currentUserProvider), scope.read(notificationSourceProvider),
                                                   NotificationCache(&scope.read(localCacheDbProvider)),
                                                   &scope.read(firstScreenShownProvider));
    QPointer<PendingReadsController> pending(&scope.read(pendingReadsProvider));
    QObject::connect(feed.get(), &NotificationFeed::windowDelivered, feed.get(), [pending] {
        // A turn of its own, so that the window is shown before the marks go out.
        QTimer::singleShot(0, pending, [pending] {
            if (pending)
                QCoro::Task<> replaying = pending->replay();
        });
    });
    return feed;
}};

void installNotificationUnreadCount(ProviderScope &scope)
{
    scope.overrideWith(unreadCountProvider, [](ProviderScope &inner) -> std::unique_ptr<UnreadCount> {
        return std::make_unique<FeedUnreadCount>(inner.read(notificationsStreamProvider), inner.read(pendingReadsProvider));
    });
}

} // namespace corvella
