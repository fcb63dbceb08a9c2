#pragma once

#include <QString>

#include <stdexcept>

namespace corvella {

// Why a call over a host channel got no answer: nothing handles calls at the other end, the other end does
// not know the method, or the call failed there (or could not be carried at all).
enum class HostChannelFailure { noHandler, notImplemented, platformError };

class HostChannelError : public std::runtime_error
{
public:
    HostChannelError(HostChannelFailure failure, const QString &message);

    HostChannelFailure failure() const { return m_failure; }
    // Both mean that no host answers: the caller goes on with its defaults.
    bool noHostAnswers() const
    {
        return m_failure == HostChannelFailure::noHandler || m_failure == HostChannelFailure::platformError;
    }

    static QString failureName(HostChannelFailure failure);
    static HostChannelFailure failureNamed(const QString &name);

private:
    HostChannelFailure m_failure;
};

} // namespace corvella
