#pragma once

#include "core/api/api_client.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace corvella {

// The signed-in user's account: deleting it, and feedback about the app.
class AccountApi : public QObject
{
    Q_OBJECT
public:
    explicit AccountApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<QJsonObject> deleteAccount();
    // Throws std::logic_error while signed out.
    QCoro::Task<void> submitFeedback(QString message, int rating);

private:
    ApiClient &m_api;
};

} // namespace corvella
