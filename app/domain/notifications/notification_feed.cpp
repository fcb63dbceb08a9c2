#include "domain/notifications/notification_feed.h"

#include "core/session/session_providers.h"
#include "core/state/latch.h"

#include <algorithm>

namespace corvella {

NotificationFeed::NotificationFeed(CurrentUserNotifier &user, NotificationSource &source, NotificationCache cache,
                                   Latch *followFrom, QObject *parent)
    : QObject(parent)
    , m_tracker(user, [this](const std::optional<QString> &userId) { startOver(userId); })
    , m_source(source)
    , m_cache(std::move(cache))
    , m_followFrom(followFrom)
{
    startOver(m_tracker.signedInUser());
}

NotificationFeed::~NotificationFeed() = default;

QList<QJsonObject> NotificationFeed::sortedNewestFirst(QList<QJsonObject> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &left, const QJsonObject &right) {
        return left.value(QStringLiteral("created_at")).toString() > right.value(QStringLiteral("created_at")).toString();
    });
    return rows;
}

void NotificationFeed::startOver(const std::optional<QString> &userId)
{
    ++m_generation;
    m_follow.reset();
    m_cached.reset();
    m_cachedCount = 0;
    emit cachedChanged();
    if (!userId) {
        m_live = AsyncValue<QList<AppNotification>>::data({});
        emit liveChanged();
        return;
    }
    m_live = AsyncValue<QList<AppNotification>>{};
    emit liveChanged();
    loadCached(*userId);
    followOnceAllowed();
}

void NotificationFeed::followOnceAllowed()
{
    if (!m_followFrom || m_followFrom->isOpen()) {
        follow();
        return;
    }
    // One wait for however many users come and go before the latch opens; the user then signed in is followed.
    if (m_waitingToFollow)
        return;
    m_waitingToFollow = true;
    runWhenOpen(*m_followFrom, this, [this] {
        m_waitingToFollow = false;
        if (m_tracker.signedInUser())
            follow();
    });
}

void NotificationFeed::refresh()
{
    if (!m_tracker.signedInUser())
        return;
    m_live = m_live.reloading();
    emit liveChanged();
    follow();
}

void NotificationFeed::follow()
{
    m_follow.reset();
    const quint64 generation = ++m_generation;
    QPointer<NotificationFeed> self(this);
    m_follow = m_source.follow(
        m_tracker.userId(),
        [self, generation](const QList<QJsonObject> &rows) {
            if (self && self->m_generation == generation)
                self->onRows(rows);
        },
        [self, generation](std::exception_ptr error) {
            if (self && self->m_generation == generation)
                self->onFailed(std::move(error));
        });
}

void NotificationFeed::onRows(const QList<QJsonObject> &rows)
{
    const QList<QJsonObject> sorted = sortedNewestFirst(rows);
    m_cache.storeFeed(m_tracker.userId(), sorted);
    QList<AppNotification> list;
    list.reserve(sorted.size());
    for (const QJsonObject &row : sorted) {
        if (std::optional<AppNotification> notification = AppNotification::fromJson(row))
            list.append(std::move(*notification));
    }
    m_live = AsyncValue<QList<AppNotification>>::data(std::move(list));
    emit liveChanged();
    emit windowDelivered();
}

void NotificationFeed::onFailed(std::exception_ptr error)
{
    m_live = m_live.failed(std::move(error));
    emit liveChanged();
}

QCoro::Task<> NotificationFeed::loadCached(QString userId)
{
    QPointer<NotificationFeed> self(this);
    const std::optional<QList<QJsonObject>> rows = co_await m_cache.loadFeed(userId);
    if (!self || m_tracker.userId() != userId)
        co_return;
    const int count = co_await m_cache.loadCount(userId);
    if (!self || m_tracker.userId() != userId)
        co_return;
    m_cached = rows ? AppNotification::listFromJson(*rows) : std::nullopt;
    m_cachedCount = count;
    emit cachedChanged();
}

} // namespace corvella
