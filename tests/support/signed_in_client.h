#pragma once

#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace corvella::test {

// Options of a client of the stand-in backend. The client does not refresh its token by itself, so that a
// test decides when its session changes. http, when given, carries the requests (e.g. to record them).
inline BackendClientOptions standInClientOptions(const BackendFixture &backend, std::shared_ptr<HttpClient> http = {})
{
    BackendClientOptions options;
    options.url = backend.url();
    options.publicKey = backend.anonKey();
    options.auth.autoRefreshToken = false;
    options.httpClient = std::move(http);
    return options;
}

// Signs the (initialised) client in with the code the stand-in mails to the address. Gives the user's id,
// empty when the sign-in failed.
inline QString signInWithEmailCode(BackendClient &client, BackendFixture &backend, const QString &email)
{
    awaitTask(client.auth().signInWithOtp(email));
    const AuthResponse signedIn = awaitTask(client.auth().verifyOtp(email, backend.latestCode(email), OtpType::email));
    return signedIn.session ? signedIn.session->user.id : QString();
}

// A new client of the stand-in backend, initialised and signed in as the address; its user's id goes to
// userId (empty when the sign-in failed).
inline std::unique_ptr<BackendClient> signedInClient(BackendFixture &backend, const QString &email, QString &userId,
                                                     std::shared_ptr<HttpClient> http = {})
{
    auto client = std::make_unique<BackendClient>(standInClientOptions(backend, std::move(http)));
    awaitTask(client->initialize());
    userId = signInWithEmailCode(*client, backend, email);
    return client;
}

// A fresh random id, as the app makes them for new rows.
inline QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Deletes every row of the tables that the client's user can see, so that each test starts from nothing.
inline void clearTables(BackendClient &client, const QStringList &tables)
{
    // The filter matches every row: no row has the nil id.
    for (const QString &table : tables)
        awaitTask(client.from(table).remove().neq("id", QStringLiteral("00000000-0000-0000-0000-000000000000")).execute());
}

} // namespace corvella::test
