#pragma once

#include "providers/provider.h"

namespace corvella {

class NotificationFeed;
class NotificationSource;
class PendingReadsController;
class ProviderScope;

// The backend behind the feed: its table, realtime changes and read procedure.
extern const Provider<NotificationSource> notificationSourceProvider;
// The signed-in user's read marks, for the life of the app (they start over for each user).
extern const Provider<PendingReadsController> pendingReadsProvider;
// The live window of the signed-in user's newest notifications, with its cached copy. Every window that
// arrives sends the unsent read marks again.
extern const Provider<NotificationFeed> notificationsStreamProvider;

// The shell bridge's badge and the bells count the feed's unread rows.
void installNotificationUnreadCount(ProviderScope &scope);

} // namespace corvella
