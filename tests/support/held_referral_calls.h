#pragma once

// The referral programme's calls for tests: each waits until the test answers it, one by one, in any order;
// `answerAtOnce` answers right away. List this header among a test's sources so that it is moc'ed.

#include "domain/referral/providers/referral_calls.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvella::test {

class HeldReferralCalls final : public QObject, public ReferralCalls
{
    Q_OBJECT
public:
    QStringList calls;
    QList<QJsonObject> params;
    std::optional<QJsonValue> answerAtOnce;

    QCoro::Task<QJsonValue> call(QString procedure) override
    {
        QCoro::Task<QJsonValue> calling = callWith(std::move(procedure), QJsonObject());
        co_return co_await std::move(calling);
    }
    QCoro::Task<QJsonValue> callWith(QString procedure, QJsonObject given) override
    {
        const int index = int(calls.size());
        calls << procedure;
        params << given;
        if (answerAtOnce) {
            // A copy: returning the member would move it out.
            const QJsonValue reply = *answerAtOnce;
            co_return reply;
        }
        for (;;) {
            const auto [answered, reply] = co_await qCoro(this, &HeldReferralCalls::answered);
            if (answered != index)
                continue;
            if (!reply)
                throw std::runtime_error("503 Service Unavailable");
            co_return *reply;
        }
    }
    // Answers the call made index-th (from 0); none fails it.
    void answer(int index, std::optional<QJsonValue> reply)
    {
        emit answered(index, reply);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

signals:
    void answered(int index, std::optional<QJsonValue> reply);
};

} // namespace corvella::test
