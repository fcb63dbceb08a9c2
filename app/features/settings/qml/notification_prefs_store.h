#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

class BackendClient;

// Where the notification preferences page reads and writes the user's row of `notification_prefs`.
class NotificationPrefsStore
{
public:
    virtual ~NotificationPrefsStore() = default;
    // The row's four columns, none without a row. Throws when the read fails.
    virtual QCoro::Task<std::optional<QJsonObject>> load(QString userId) = 0;
    // Upserts the user's row with this one column, keeping the others. Throws when the write fails.
    virtual QCoro::Task<> write(QString userId, QString column, bool value) = 0;
};

// The store on the backend, as the signed-in user.
class BackendNotificationPrefsStore final : public NotificationPrefsStore
{
public:
    // Not owned; outlives the store.
    explicit BackendNotificationPrefsStore(BackendClient &client);

    QCoro::Task<std::optional<QJsonObject>> load(QString userId) override;
    QCoro::Task<> write(QString userId, QString column, bool value) override;

private:
    BackendClient &m_client;
};

} // namespace corvella
