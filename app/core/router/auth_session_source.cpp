#include "core/router/auth_session_source.h"

#include "backend_client/auth_client.h"

namespace corvella {

AuthSessionSource::~AuthSessionSource() = default;

BackendAuthSessionSource::BackendAuthSessionSource(AuthClient &auth, QObject *parent)
    : AuthSessionSource(parent)
    , m_auth(&auth)
{
    connect(&auth, &AuthClient::authStateChanged, this, &AuthSessionSource::authEvent);
}

bool BackendAuthSessionSource::hasCurrentSession() const
{
    return m_auth && m_auth->currentSession().has_value();
}

AuthChangeNotifier::AuthChangeNotifier(AuthSessionSource &source, QObject *parent)
    : QObject(parent)
{
    connect(&source, &AuthSessionSource::authEvent, this, &AuthChangeNotifier::changed);
}

} // namespace corvella
