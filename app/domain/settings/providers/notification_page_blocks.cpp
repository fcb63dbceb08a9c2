/*
 * Registers the default blocks of the notification page, which answer empty addresses.
 */
#include "domain/settings/providers/notification_page_blocks.h"

namespace corvella {

const Provider<NotificationPageBlocks> notificationPageBlocksProvider{"notificationPageBlocksProvider", [](ProviderScope &) {
    return std::make_unique<NotificationPageBlocks>();
}};

} // namespace corvella
