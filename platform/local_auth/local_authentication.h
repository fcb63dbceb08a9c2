#pragma once

#include <QCoroTask>
#include <QString>

#include <stdexcept>

namespace corvella {

// A failure of the device-owner check itself (not a refusal by the person): its message is fit for logs.
class LocalAuthenticationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device's check that the person in front of it is its owner.
class LocalAuthentication
{
public:
    virtual ~LocalAuthentication();

    // Whether the check can be asked for on this device. Throws when the question itself cannot be answered.
    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    // Asks the owner to prove who they are, with the reason shown to them: true when they did, false when they
    // cancelled. Throws when the check cannot be shown or completed.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
    // Forgets the credential the app keeps for this check, where it keeps one. Throws when it cannot.
    virtual QCoro::Task<void> forgetCredential() = 0;
};

} // namespace corvella
