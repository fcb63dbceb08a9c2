/*
 * Reads and writes one user's row of notification switches through the backend client; both calls
 * are coroutines that resume when the query has been answered.
 */
#include "features/settings/qml/notification_prefs_store.h"

#include "backend_client/backend_client.h"

namespace corvella {

namespace {

const QString kPrefsTable = QStringLiteral("notification_prefs");

} // namespace

BackendNotificationPrefsStore::BackendNotificationPrefsStore(BackendClient &client)
    : m_client(client)
{
}

QCoro::Task<std::optional<QJsonObject>> BackendNotificationPrefsStore::load(QString userId)
{
    // At most one row is expected, and a user who has none yet is no error.
    const PostgrestQuery query = m_client.from(kPrefsTable)
                                     .select(QStringLiteral("push_social,push_announcements,push_marketing,email_marketing"))
                                     .eq(QStringLiteral("user_id"), userId)
                                     .maybeSingle();
    const PostgrestResponse response = co_await query.execute();
    co_return response.row();
}

QCoro::Task<> BackendNotificationPrefsStore::write(QString userId, QString column, bool value)
{
    // Only the user id and the changed column are sent, so an upsert matching on user_id leaves
    // the other switches as stored.
    QJsonObject row{{QStringLiteral("user_id"), userId}};
    row.insert(column, value);
    const PostgrestQuery query = m_client.from(kPrefsTable).upsert(row, QStringLiteral("user_id"));
    co_await query.execute();
}

} // namespace corvella
