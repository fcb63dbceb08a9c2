/*
 * Tries the host's updater first where it applies, and falls back to the record's link when there
 * is no updater or it answers false.
 */
#include "core/app_update/app_update_start.h"

#include "logging/log.h"

namespace corvella {

QCoro::Task<bool> startAppUpdate(AppUpdateInfo info, bool preferLink, AppUpdater *updater, UrlOpener opener)
{
    const std::optional<QUrl> link = info.url ? std::optional(QUrl(*info.url, QUrl::StrictMode)) : std::nullopt;
    const bool usableLink = link && link->isValid() && link->scheme() == QLatin1String("https") && !link->host().isEmpty();
    // With a usable link that is preferred, a running updater is passed over until it is ready;
    // without a usable link it is asked even when nothing waits.
    if (updater && updater->running() && (updater->ready() || !preferLink || !usableLink)) {
        QCoro::Task<bool> updating = updater->update();
        if (co_await std::move(updating))
            co_return true;
    }
    if (!usableLink) {
        if (link)
            logLine(QStringLiteral("AppUpdate"), QStringLiteral("the update link is not an https address; not opened"));
        co_return false;
    }
    co_return openExternalLink(link->toString(), opener);
}

} // namespace corvella
