#pragma once

#include "local_auth/local_authentication.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

#include <optional>

namespace corvella {

// A device-owner check that tests script: supported or not, a fixed answer or one the test gives later
// (holdAnswers, then answer), and failures of the probe or the check.
class FakeLocalAuthentication : public QObject, public LocalAuthentication
{
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<bool> isDeviceSupported() override
    {
        if (probeFailure)
            throw LocalAuthenticationError(probeFailure->toStdString());
        co_return supported;
    }

    QCoro::Task<bool> authenticate(QString reason) override
    {
        reasons.append(reason);
        if (authenticateFailure)
            throw LocalAuthenticationError(authenticateFailure->toStdString());
        if (!holding)
            co_return nextAnswer;
        const bool answer = co_await qCoro(this, &FakeLocalAuthentication::answered);
        co_return answer;
    }

    QCoro::Task<void> forgetCredential() override
    {
        ++forgets;
        co_return;
    }

    // From now on each check waits for answer().
    void holdAnswers() { holding = true; }
    void answer(bool granted) { Q_EMIT answered(granted); }

    bool supported = true;
    bool nextAnswer = true;
    bool holding = false;
    std::optional<QString> probeFailure;
    std::optional<QString> authenticateFailure;
    QStringList reasons;
    int forgets = 0;

Q_SIGNALS:
    void answered(bool granted);
};

} // namespace corvella
