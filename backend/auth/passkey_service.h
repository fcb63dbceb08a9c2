#pragma once

#include "auth/auth_store.h"
#include "http/http_types.h"

namespace corvella::backend {

struct BackendContext;

// The signed-in caller's passkeys under /auth/v1/passkeys:
//   POST   /passkeys/registration/options  a challenge id and WebAuthn creation options
//   POST   /passkeys/registration/verify   {"challenge_id", "credential"}: the stored record
//   GET    /passkeys                       the caller's records, newest first
//   DELETE /passkeys/<id>                  removes one of the caller's
// Records are {"id", "friendly_name", "created_at", "last_used_at"}. Keys and challenges live in tables REST
// never reaches. While the test hooks switch passkeys off, every call answers the code "passkey_disabled".
class PasskeyService
{
public:
    explicit PasskeyService(BackendContext *context) : m_context(context) {}

    // path is the part after /auth/v1/passkeys.
    HttpReply handle(const HttpRequest &request, const QString &path, const AuthUser &user);

private:
    HttpReply start(const AuthUser &user);
    HttpReply verify(const HttpRequest &request, const AuthUser &user);
    HttpReply list(const AuthUser &user);
    HttpReply remove(const AuthUser &user, const QString &id);
    // The web origin the registrations are for, and its host as the relying-party id.
    QString origin() const;

    BackendContext *m_context;
};

} // namespace corvella::backend
