#pragma once

#include "domain/notifications/app_notification.h"

#include <QList>

namespace corvella {

// The older pages below the live window: what was fetched, newest first page after page, whether a page is
// being fetched, and whether the last page was full, so another may exist.
struct OlderNotifications
{
    QList<AppNotification> items;
    bool loading = false;
    bool hasMore = true;

    OlderNotifications copyWith(QList<AppNotification> nextItems, bool nextLoading) const
    {
        return OlderNotifications{std::move(nextItems), nextLoading, hasMore};
    }
};

} // namespace corvella
