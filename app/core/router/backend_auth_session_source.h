#pragma once

#include "core/router/auth_session_source.h"
#include <QObject>
#include <QPointer>

namespace corvella {

class AuthClient;

// The backend client's authentication: signed in while the client holds a session; every event of its
// authentication stream is an authentication event here.
class BackendAuthSessionSource : public AuthSessionSource
{
    Q_OBJECT
public:
    explicit BackendAuthSessionSource(AuthClient &auth, QObject *parent = nullptr);

    bool hasCurrentSession() const override;

private:
    QPointer<AuthClient> m_auth;
};

} // namespace corvella
