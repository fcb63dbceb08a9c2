#pragma once

#include "core/passkeys/passkey_record.h"
#include "providers/provider.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>

namespace corvella {

class AuthClient;
class PasskeyAuthenticator;

// The signed-in user's passkeys: adding one with the computer's authenticator, listing and removing them.
// Every operation fails only with a PasskeyException (see passkey_guard.h).
class PasskeyService : public QObject
{
    Q_OBJECT
public:
    // webBaseUrl is the app's web address: the options of a registration must name it or a domain above it.
    PasskeyService(AuthClient *auth, PasskeyAuthenticator *authenticator, QUrl webBaseUrl, QObject *parent = nullptr);

    // Starts a registration, lets the authenticator make the credential and has the service check it.
    QCoro::Task<PasskeyRecord> registerPasskey();
    QCoro::Task<QList<PasskeyRecord>> list();
    QCoro::Task<void> deletePasskey(QString id);

private:
    QCoro::Task<PasskeyRecord> registerUnguarded();

    AuthClient *m_auth;
    PasskeyAuthenticator *m_authenticator;
    QUrl m_webBaseUrl;
};

// Built from the backend client, the computer's authenticator and the environment's web address.
extern const Provider<PasskeyService> passkeyServiceProvider;

} // namespace corvella
