#include "domain/notifications/notification_window_follow.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "logging/log.h"

#include <QUuid>

namespace corvella {

namespace {

const QString kFeedTag = QStringLiteral("NotificationFeed");
const QString kFeedTable = QStringLiteral("notifications");

} // namespace

NotificationWindowFollow::NotificationWindowFollow(BackendClient &client, QString userId, NotificationSource::Rows rows,
                                                   NotificationSource::Failed failed, QObject *parent)
    : NotificationFollow(parent)
    , m_client(&client)
    , m_userId(std::move(userId))
    , m_rows(std::move(rows))
    , m_failed(std::move(failed))
{
}

NotificationWindowFollow::~NotificationWindowFollow()
{
    if (m_client && m_channel)
        m_client->removeChannel(m_channel);
}

void NotificationWindowFollow::start()
{
    if (!m_client)
        return;
    // A name of its own per follow: a refresh opens the next one while this one is still closing.
    const QString name = QStringLiteral("notifications:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    RealtimeChannel *channel = m_client->channel(name);
    PostgresChangeFilter filter;
    filter.table = kFeedTable;
    filter.filter = QStringLiteral("user_id=eq.") + m_userId;
    QPointer<NotificationWindowFollow> self(this);
    channel->onPostgresChanges(filter, [self](const PostgresChangePayload &) {
        if (self)
            self->fetch();
    });
    channel->subscribe([self](RealtimeSubscribeStatus status, const QString &error) {
        if (!self)
            return;
        if (status == RealtimeSubscribeStatus::subscribed) {
            self->fetch();
            return;
        }
        if (status == RealtimeSubscribeStatus::closed)
            return;
        logLine(kFeedTag, QStringLiteral("follow ") + realtimeSubscribeStatusName(status));
        if (self->m_failed)
            self->m_failed(std::make_exception_ptr(RetryableFetchError(error.isEmpty() ? realtimeSubscribeStatusName(status) : error)));
    });
    m_channel = channel;
    fetch();
}

void NotificationWindowFollow::fetch()
{
    if (m_fetching) {
        m_fetchAgain = true;
        return;
    }
    fetchWindows();
}

QCoro::Task<> NotificationWindowFollow::fetchWindows()
{
    QPointer<NotificationWindowFollow> self(this);
    m_fetching = true;
    do {
        m_fetchAgain = false;
        if (!m_client)
            break;
        PostgrestQuery query = m_client->from(kFeedTable);
        query.select().eq(QStringLiteral("user_id"), m_userId);
        query.order(QStringLiteral("created_at"), OrderOptions{false, std::nullopt, {}});
        query.order(QStringLiteral("id"), OrderOptions{false, std::nullopt, {}});
        query.limit(NotificationSource::kWindowSize);
        try {
            const PostgrestResponse response = co_await query.execute();
            if (!self)
                co_return;
            QList<QJsonObject> rows;
            for (const QJsonValue &row : response.rows())
                rows.append(row.toObject());
            if (m_rows)
                m_rows(rows);
        } catch (const std::exception &error) {
            if (!self)
                co_return;
            logLine(kFeedTag, QStringLiteral("window failed: ") + QString::fromUtf8(error.what()));
            if (m_failed)
                m_failed(std::current_exception());
        }
    } while (self && m_fetchAgain);
    if (self)
        m_fetching = false;
}

} // namespace corvella
