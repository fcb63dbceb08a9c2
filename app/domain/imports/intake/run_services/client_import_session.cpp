/*
 * Answers an import's questions about its session. The user is looked up in the client's auth at
 * each call and not cached here, so a change of user shows at the next call.
 */
#include "domain/imports/intake/run_services/client_import_session.h"

#include "backend_client/backend_client.h"

namespace corvella {

ClientImportSession::ClientImportSession(QPointer<BackendClient> client)
    : m_client(std::move(client))
{
}

// None stands both for a client that is gone and for nobody signed in.
std::optional<QString> ClientImportSession::userId() const
{
    if (!m_client)
        return std::nullopt;
    const std::optional<User> user = m_client->auth().currentUser();
    return user ? std::optional<QString>(user->id) : std::nullopt;
}

// Staff metrics stay off until the profile's staff flag reaches imports.
bool ClientImportSession::isStaff() const
{
    return false;
}

bool ClientImportSession::routed() const
{
    return false;
}

QDateTime ClientImportSession::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace corvella
