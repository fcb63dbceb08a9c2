#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <stdexcept>

namespace corvella {

class BackendClient;

// A refusal of the referral programme's calls, with the message the page's error state keeps.
class ReferralError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The remote procedures of the referral programme, called as the signed-in user.
class ReferralCalls
{
public:
    virtual ~ReferralCalls() = default;
    // The procedure's value, called without parameters. Throws when the call fails.
    virtual QCoro::Task<QJsonValue> call(QString procedure) = 0;
    // The same with named parameters.
    virtual QCoro::Task<QJsonValue> callWith(QString procedure, QJsonObject params) = 0;
};

// The calls through the app's backend client.
class BackendReferralCalls final : public ReferralCalls
{
public:
    explicit BackendReferralCalls(BackendClient &client);
    QCoro::Task<QJsonValue> call(QString procedure) override;
    QCoro::Task<QJsonValue> callWith(QString procedure, QJsonObject params) override;

private:
    BackendClient &m_client;
};

// The written-out form of a reply, for the error messages.
QString referralReplyText(const QJsonValue &reply);

extern const Provider<ReferralCalls> referralCallsProvider;

} // namespace corvella
