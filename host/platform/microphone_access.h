#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace corvella {

// Whether the app may record from the microphone, and the request for it. "granted", "denied" or "undetermined".
class MicrophoneAccess
{
public:
    virtual ~MicrophoneAccess() = default;
    virtual QString state() const = 0;
    // Asks for access where the system asks the user; whether it is granted.
    virtual QCoro::Task<bool> request() = 0;
};

} // namespace corvella
