/*
 * Sends the referral programme's remote procedures through the backend client and writes replies
 * out as text for error messages. The provider at the end builds the one implementation on the
 * scope's client, which it holds by reference.
 */
#include "domain/referral/providers/referral_calls.h"

#include "backend_client/backend_client.h"
#include "core/session/session_providers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvella {

BackendReferralCalls::BackendReferralCalls(BackendClient &client)
    : m_client(client)
{
}

QCoro::Task<QJsonValue> BackendReferralCalls::call(QString procedure)
{
    QCoro::Task<QJsonValue> calling = callWith(std::move(procedure), QJsonObject());
    co_return co_await std::move(calling);
}

QCoro::Task<QJsonValue> BackendReferralCalls::callWith(QString procedure, QJsonObject params)
{
    // The query is a local of the coroutine, so it stays alive while execute is suspended.
    const PostgrestQuery query = m_client.rpc(procedure, params);
    const PostgrestResponse response = co_await query.execute();
    co_return response.data;
}

QString referralReplyText(const QJsonValue &reply)
{
    // QJsonDocument holds only an object or an array, so the plain values below are written out by
    // hand. Texts come without quotes; null and undefined both end as "null".
    if (reply.isObject())
        return QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact));
    if (reply.isArray())
        return QString::fromUtf8(QJsonDocument(reply.toArray()).toJson(QJsonDocument::Compact));
    if (reply.isString())
        return reply.toString();
    if (reply.isBool())
        return reply.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (reply.isDouble())
        return QString::number(reply.toDouble());
    return QStringLiteral("null");
}

const Provider<ReferralCalls> referralCallsProvider{"referralCallsProvider", [](ProviderScope &scope) {
    return std::make_unique<BackendReferralCalls>(scope.read(supabaseClientProvider));
}};

} // namespace corvella
