#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// What a person sees while a security key makes a passkey: to touch the key, with Cancel, and a box for the
// key's PIN when the key is locked with one.
class SecurityKeyPrompt
{
public:
    // Why the PIN is asked for again.
    struct PinProblem
    {
        bool wrongPin = false;
        std::optional<int> retriesLeft;
    };

    virtual ~SecurityKeyPrompt() = default;
    // The PIN the person typed; none when they cancelled.
    virtual QCoro::Task<std::optional<QString>> askPin(PinProblem problem) = 0;
    // Says to touch the key; cancelled is called when the person gives up waiting.
    virtual void showTouch(std::function<void()> cancelled) = 0;
    virtual void close() = 0;
};

} // namespace corvella
