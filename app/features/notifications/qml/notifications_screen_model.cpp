/*
 * Merges the live window of notifications, its cached copy and the older pages into the one list
 * the page shows, and derives the phase, the offline mark and the buttons from the same sources.
 * attachTo() has to run first; until then the getters answer as for a page still loading. Rows are
 * not stored here: getters compute them afresh, and a change in a source goes out as
 * contentChanged. Actions run as coroutines that check whether the model still exists after each
 * wait.
 */
#include "features/notifications/qml/notifications_screen_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/network/is_online_notifier.h"
#include "core/router/app_router.h"
#include "core/router/content_links.h"
#include "core/widgets/app_toast.h"
#include "domain/notifications/notification_feed.h"
#include "domain/notifications/notification_providers.h"
#include "domain/notifications/notification_push_tap.h"
#include "core/push/unread_count.h"
#include "domain/notifications/older_notifications_controller.h"
#include "domain/notifications/pending_reads_controller.h"
#include "features/notifications/qml/notification_texts.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QElapsedTimer>
#include <qcorotimer.h>

namespace corvella {

NotificationsScreenModel::NotificationsScreenModel(QObject *parent)
    : QObject(parent)
{
    // Row texts and ages are built for the current locale, so a language change makes views read
    // them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NotificationsScreenModel::contentChanged);
    // The ages on the tiles move on while the page stays open.
    m_ages.setInterval(60 * 1000);
    connect(&m_ages, &QTimer::timeout, this, &NotificationsScreenModel::contentChanged);
}

NotificationsScreenModel::~NotificationsScreenModel() = default;

void NotificationsScreenModel::componentComplete()
{
    // Without a scope the feed stays null and phase() remains at "skeleton".
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

// The feed and the source must be set before rebuildOlder(), which returns early without them. The
// closing signal is needed because views may have read the getters while everything was still
// null.
void NotificationsScreenModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    m_feed = &scope.read(notificationsStreamProvider);
    m_pending = &scope.read(pendingReadsProvider);
    m_online = &scope.read(isOnlineProvider);
    m_source = &scope.read(notificationSourceProvider);
    connect(m_feed, &NotificationFeed::liveChanged, this, &NotificationsScreenModel::contentChanged);
    connect(m_feed, &NotificationFeed::cachedChanged, this, &NotificationsScreenModel::contentChanged);
    connect(m_pending, &PendingReadsController::stateChanged, this, &NotificationsScreenModel::contentChanged);
    connect(m_online, &IsOnlineNotifier::changed, this, &NotificationsScreenModel::contentChanged);
    rebuildOlder();
    m_ages.start();
    emit contentChanged();
}

void NotificationsScreenModel::rebuildOlder()
{
    if (!m_source || !m_feed)
        return;
    // The controller is bound to the user id the feed has at this moment. Replacing it drops the
    // older pages loaded so far.
    m_older = std::make_unique<OlderNotificationsController>(*m_source, m_feed->userId());
    connect(m_older.get(), &OlderNotificationsController::stateChanged, this, &NotificationsScreenModel::contentChanged);
}

void NotificationsScreenModel::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

// Chooses the rows the page is built on. A live value wins even when it is an empty list, so
// cached rows do not come back over an empty window; nullopt means that neither source has
// answered. fromCache is set on every path.
std::optional<QList<AppNotification>> NotificationsScreenModel::baseRows(bool *fromCache) const
{
    *fromCache = false;
    if (!m_feed)
        return std::nullopt;
    if (m_feed->live().hasValue())
        return m_feed->live().value;
    if (m_feed->cached()) {
        *fromCache = true;
        return m_feed->cached();
    }
    return std::nullopt;
}

// Puts the live rows first and then the older ones whose ids are not among them, so the live copy
// of a row wins: live c, b and older b, a give c, b, a. Nothing is sorted, and loadOlder() takes
// the last row as its starting point.
QList<AppNotification> NotificationsScreenModel::shownList() const
{
    bool fromCache = false;
    QList<AppNotification> shown = baseRows(&fromCache).value_or(QList<AppNotification>());
    // Older pages are joined only to a live window; cached rows are shown alone.
    if (fromCache || !m_older)
        return shown;
    QSet<QString> ids;
    for (const AppNotification &row : shown)
        ids.insert(row.id);
    for (const AppNotification &item : m_older->state().items) {
        if (!ids.contains(item.id))
            shown.append(item);
    }
    return shown;
}

QString NotificationsScreenModel::phase() const
{
    bool fromCache = false;
    const std::optional<QList<AppNotification>> base = baseRows(&fromCache);
    // An error takes over the page only when there are no rows at all. With rows, live or cached,
    // the list stays and offline() reports the trouble.
    if (!base)
        return m_feed && m_feed->live().hasError() ? QStringLiteral("status") : QStringLiteral("skeleton");
    return base->isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString NotificationsScreenModel::errorText() const
{
    if (!m_feed || !m_feed->live().error)
        return {};
    return friendlyErrorMessage(m_feed->live().error);
}

QVariantList NotificationsScreenModel::rows() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QSet<QString> pending = m_pending ? m_pending->state() : QSet<QString>();
    // Read once, so all rows measure their age from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList rows;
    for (const AppNotification &row : shownList()) {
        rows.append(QVariantMap{{QStringLiteral("id"), row.id},
                                {QStringLiteral("title"), notificationDisplayText(row.title)},
                                {QStringLiteral("body"), notificationDisplayText(row.body.value_or(QString()).trimmed())},
                                {QStringLiteral("age"), notificationRelativeTime(l10n, row.createdAt, now)},
                                {QStringLiteral("icon"), notificationIcon(row.type)},
                                {QStringLiteral("unread"), row.isUnread(pending)}});
    }
    return rows;
}

bool NotificationsScreenModel::offline() const
{
    bool fromCache = false;
    // With no rows, phase() already shows the skeleton or the error, so the offline mark stays
    // off.
    if (!baseRows(&fromCache))
        return false;
    return (m_feed && m_feed->live().hasError()) || (m_online && !m_online->isOnline());
}

bool NotificationsScreenModel::hasUnread() const
{
    if (m_scope && m_scope->read(unreadCountProvider).value() >= 1)
        return true;
    const QSet<QString> pending = m_pending ? m_pending->state() : QSet<QString>();
    // Older rows are looked at separately, so an unread one among them counts even when the unread
    // count is zero.
    if (m_older) {
        for (const AppNotification &item : m_older->state().items) {
            if (item.isUnread(pending))
                return true;
        }
    }
    return false;
}

bool NotificationsScreenModel::loadOlderShown(bool fromCache, qsizetype liveRows, bool hasMore)
{
    // A live window with fewer than kWindowSize rows is not full, so there is nothing below it to
    // ask for. Cached rows do not offer the button whatever their number.
    return !fromCache && liveRows >= NotificationSource::kWindowSize && hasMore;
}

bool NotificationsScreenModel::showLoadOlder() const
{
    bool fromCache = false;
    const std::optional<QList<AppNotification>> base = baseRows(&fromCache);
    return base && m_older && loadOlderShown(fromCache, base->size(), m_older->state().hasMore);
}

bool NotificationsScreenModel::loadingOlder() const
{
    return m_older && m_older->state().loading;
}

void NotificationsScreenModel::retry()
{
    // Only asks the feed again; unlike refresh() it neither raises the refreshing flag nor replays
    // pending reads.
    if (m_feed)
        m_feed->refresh();
}

void NotificationsScreenModel::refresh()
{
    // The flag is raised before runRefresh() first suspends, so a second pull during the wait
    // starts nothing.
    if (m_refreshing || !m_feed)
        return;
    runRefresh();
}

QCoro::Task<> NotificationsScreenModel::runRefresh()
{
    QPointer<NotificationsScreenModel> self(this);
    // Both the feed and the model can go away during a sleep, so each is held weakly and tested on
    // every turn of the loop.
    QPointer<NotificationFeed> feed = m_feed;
    m_refreshing = true;
    emit refreshingChanged();
    // Wait for the next window or its failure, at most kRefreshWaitMs; either way the marks go out after.
    feed->refresh();
    QElapsedTimer waited;
    waited.start();
    // Looks every 50 ms and stops as soon as loading ends, the time is up or either object is
    // gone. self comes first in the condition, as the others mean nothing without it.
    while (self && feed && feed->live().isLoading() && waited.elapsed() < kRefreshWaitMs)
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!self)
        co_return;
    // Cleared before the replay, so the refresh indicator does not wait for the marks to be sent.
    m_refreshing = false;
    emit refreshingChanged();
    if (m_pending)
        co_await m_pending->replay();
}

void NotificationsScreenModel::loadOlder()
{
    const QList<AppNotification> shown = shownList();
    // The empty check must come before last(), which needs at least one row. The loading check
    // keeps one request at a time.
    if (!m_older || shown.isEmpty() || m_older->state().loading)
        return;
    runLoadOlder(NotificationCursor{shown.last().createdAtText, shown.last().id});
}

// The cursor is taken by value, so it lives in the coroutine across the wait. New rows reach the
// page through the controller's stateChanged; only a failure is handled here.
QCoro::Task<> NotificationsScreenModel::runLoadOlder(NotificationCursor below)
{
    QPointer<NotificationsScreenModel> self(this);
    try {
        co_await m_older->loadMore(below);
    } catch (const std::exception &error) {
        if (self && m_view)
            AppToast::error(m_view, friendlyErrorMessage(error));
    }
}

void NotificationsScreenModel::markAllRead()
{
    // With nothing unread there is neither a request nor a toast.
    if (hasUnread())
        runMarkAllRead();
}

QCoro::Task<> NotificationsScreenModel::runMarkAllRead()
{
    QPointer<NotificationsScreenModel> self(this);
    try {
        // No id is given, which stands for all notifications. Local rows change only after this
        // succeeds, so a failure leaves them unread and shows the error.
        co_await m_source->markRead(std::nullopt);
    } catch (const std::exception &error) {
        if (self && m_view)
            AppToast::error(m_view, friendlyErrorMessage(error));
        co_return;
    }
    if (!self)
        co_return;
    // The older pages live in their own controller, outside the feed, so they are marked here.
    if (m_older)
        m_older->markAllRead(QDateTime::currentDateTime());
    if (m_view)
        AppToast::success(m_view, l10nText(QStringLiteral("All marked as read"), QStringLiteral("အားလုံး ဖတ်ပြီးအဖြစ် မှတ်လိုက်ပါပြီ")));
}

void NotificationsScreenModel::openSettings()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/settings/notifications"));
}

void NotificationsScreenModel::back()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().maybePop();
}

// Finds the row among those shown, marks it read if needed and returns the texts for its detail
// sheet. The marking task is started and let go, as QCoro runs it without being awaited, so the
// sheet does not wait for it.
QVariantMap NotificationsScreenModel::open(const QString &id)
{
    const QSet<QString> pending = m_pending ? m_pending->state() : QSet<QString>();
    for (const AppNotification &row : shownList()) {
        if (row.id != id)
            continue;
        // Read at once, before the sheet opens, even with the network down.
        if (row.isUnread(pending) && m_pending)
            QCoro::Task<> marking = m_pending->markRead(row.id);
        const AppLocalizations &l10n = l10nForCurrentLocale();
        // Trimmed first, so a link of spaces counts as none and leaves openLabel empty.
        const QString link = row.link.value_or(QString()).trimmed();
        return QVariantMap{{QStringLiteral("id"), row.id},
                           {QStringLiteral("icon"), notificationIcon(row.type)},
                           {QStringLiteral("dateText"), notificationDateTime(l10n, row.createdAt)},
                           {QStringLiteral("title"), notificationDisplayText(row.title)},
                           {QStringLiteral("body"), notificationDisplayText(row.body.value_or(QString()).trimmed())},
                           {QStringLiteral("imageUrl"), notificationImageUrl(row.imageUrl.value_or(QString()))},
                           {QStringLiteral("link"), link},
                           {QStringLiteral("openLabel"), link.isEmpty() ? QString() : notificationOpenLabel(l10n, link)}};
    }
    // The row may have left the list between painting and the tap; the caller then gets an empty
    // map.
    return {};
}

void NotificationsScreenModel::openLink(const QString &link)
{
    if (!m_scope || link.trimmed().isEmpty())
        return;
    // Falls back to the model itself as the context when no view has been set.
    QObject *context = m_view ? static_cast<QObject *>(m_view.data()) : this;
    m_scope->read(contentLinksProvider).openContentLink(context, link.trimmed());
}

} // namespace corvella
