#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvella {

// Why an authenticator made no credential.
class PasskeyAuthenticatorError : public std::exception
{
public:
    enum class Kind {
        // Nothing here can make a passkey (no security key attached).
        unsupported,
        // The person cancelled the prompt.
        cancelled,
        // Nobody touched the key in time.
        timedOut,
        // The authenticator already holds one of the credentials the options exclude.
        excluded,
        // The options name a relying party this app does not belong to.
        domainNotAssociated,
        failed,
    };

    PasskeyAuthenticatorError(Kind kind, QString message);

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_message;
    std::string m_what;
};

QString passkeyAuthenticatorErrorKindName(PasskeyAuthenticatorError::Kind kind);

} // namespace corvella
