#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvella {

// What went wrong with a passkey, as the person is told it.
enum class PasskeyFailure { cancelled, noPasskey, alreadyAdded, unsupported, notSetUp, disabled, failed };

// "PasskeyFailure.cancelled" and so on.
QString passkeyFailureName(PasskeyFailure failure);

// The one failure of the passkey operations: its kind and what caused it.
class PasskeyException : public std::exception
{
public:
    PasskeyException(PasskeyFailure failure, QString cause);

    PasskeyFailure failure() const { return m_failure; }
    const QString &cause() const { return m_cause; }
    // Names both.
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    PasskeyFailure m_failure;
    QString m_cause;
    std::string m_what;
};

} // namespace corvella
