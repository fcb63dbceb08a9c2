#pragma once

#include "await_task.h"
#include "offline_session.h"

#include "backend_client/backend_errors.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/notifications/notification_source.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <qcorotimer.h>

#include <functional>
#include <memory>

namespace corvella::test {

// A server side of the feed that tests drive by hand: windows are pushed to the one follow, pages and read
// marks answer from lists the test fills, and failures are switched on per call.
class FakeNotificationSource : public NotificationSource
{
public:
    // A new follow replaces the kept callbacks, so deliver() and fail() reach the latest follower.
    // The counter tells a single follow from a repeated one.
    std::unique_ptr<NotificationFollow> follow(const QString &userId, Rows rows, Failed failed) override
    {
        followedUser = userId;
        ++follows;
        m_rows = std::move(rows);
        m_failed = std::move(failed);
        return std::make_unique<NotificationFollow>();
    }
    QCoro::Task<QList<QJsonObject>> olderPage(QString userId, NotificationCursor cursor, int limit) override
    {
        // Recorded before the wait, so a request that fails is listed as well.
        pageRequests.append({userId, cursor.createdAt, cursor.id, QString::number(limit)});
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failPages)
            throw RetryableFetchError(QStringLiteral("offline"));
        // Pages are used up from the front; once none are left, the answer is an empty page.
        co_return pages.isEmpty() ? QList<QJsonObject>() : pages.takeFirst();
    }
    // A missing id is entered in sent as "*", which sets it apart from marks for a single
    // notification.
    QCoro::Task<> markRead(std::optional<QString> id) override
    {
        sent.append(id.value_or(QStringLiteral("*")));
        ++inFlight;
        // Keeps the highest overlap seen: marks sent one after another leave it at 1, two running
        // together raise it to 2.
        maxInFlight = std::max(maxInFlight, inFlight);
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // Lowered before the possible throw, so a failed mark does not stay counted as running.
        --inFlight;
        if (failingIds.contains(id.value_or(QString())) || failAll)
            throw RetryableFetchError(QStringLiteral("offline"));
    }

    void deliver(const QList<QJsonObject> &rows) const
    {
        if (m_rows)
            m_rows(rows);
    }
    void fail() const
    {
        if (m_failed)
            m_failed(std::make_exception_ptr(RetryableFetchError(QStringLiteral("offline"))));
    }

    QString followedUser;
    int follows = 0;
    QList<QList<QJsonObject>> pages;
    bool failPages = false;
    QList<QStringList> pageRequests;
    QStringList sent;
    QSet<QString> failingIds;
    bool failAll = false;
    int inFlight = 0;
    int maxInFlight = 0;

private:
    Rows m_rows;
    Failed m_failed;
};

// A read row uses its creation time as read_at, and an unread one carries an explicit JSON null
// instead of leaving the column out.
inline QJsonObject notificationRow(const QString &id, const QString &createdAt, bool read = false)
{
    QJsonObject row{{"id", id}, {"type", "news"}, {"title", "Title " + id}, {"created_at", createdAt}};
    row.insert(QStringLiteral("read_at"), read ? QJsonValue(createdAt) : QJsonValue(QJsonValue::Null));
    return row;
}

// A signed-in user (switchable), a local cache in a folder of its own and the fake server.
struct NotificationWorld
{
    NotificationWorld()
        : client(offlineClient(storedSession(QStringLiteral("user-a"))))
        , authState(client->auth())
        , user(authState)
        , cache(std::make_unique<LocalCacheDb>(folder.path()))
    {
        awaitTask(client->initialize());
    }

    // Signs in another user (or nobody, with an empty id) as the client's next authentication event.
    void switchTo(const QString &userId)
    {
        AuthState state;
        state.event = userId.isEmpty() ? AuthChangeEvent::signedOut : AuthChangeEvent::signedIn;
        if (!userId.isEmpty()) {
            Session session;
            session.accessToken = QStringLiteral("token-") + userId;
            session.user.id = userId;
            state.session = session;
        }
        // The event is emitted straight from the client's auth object without a sign-in call, so
        // directly connected listeners have reacted by the time switchTo() returns.
        emit client->auth().authStateChanged(state);
    }

    std::optional<QJsonValue> entry(const QString &key) { return awaitTask(cache->getEntry(key)); }
    void putEntry(const QString &key, const QJsonValue &value) { awaitTask(cache->putEntry(key, value)); }
    // Runs the event loop for a fixed time so that timers and cache work can finish. The default
    // of 30 ms leaves room for the fake's 5 ms read mark.
    static void settle(int ms = 30)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Declaration order matters: the cache is built from the folder's path, and the notifiers from
    // the client. Destruction runs backwards, so the cache is gone before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<BackendClient> client;
    AuthStateNotifier authState;
    CurrentUserNotifier user;
    std::unique_ptr<LocalCacheDb> cache;
    FakeNotificationSource source;
};

} // namespace corvella::test
