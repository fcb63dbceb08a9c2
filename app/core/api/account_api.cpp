/*
 * Offers two account calls: deletion goes through ApiClient::invoke() and so gets its origin
 * headers and 401 handling, while feedback is inserted as a row straight through the backend
 * client.
 */
#include "core/api/account_api.h"

namespace corvella {

AccountApi::AccountApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

QCoro::Task<QJsonObject> AccountApi::deleteAccount()
{
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("account-delete"), std::nullopt);
    // A reply that is not a JSON object does not count as a failure; the caller gets an empty
    // object.
    const QJsonValue data = response.json();
    co_return data.isObject() ? data.toObject() : QJsonObject();
}

QCoro::Task<void> AccountApi::submitFeedback(QString message, int rating)
{
    const std::optional<User> user = m_api.backend().auth().currentUser();
    if (!user)
        throw std::logic_error("Cannot submit feedback while signed out");
    // A message of white space only is stored as JSON null.
    const QString trimmed = message.trimmed();
    const QJsonObject row{{QStringLiteral("user_id"), user->id},
                          {QStringLiteral("rating"), rating},
                          {QStringLiteral("message"), trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed)},
                          {QStringLiteral("page"), QStringLiteral("settings")}};
    co_await m_api.backend().from(QStringLiteral("feedback")).insert(row).execute();
}

} // namespace corvella
