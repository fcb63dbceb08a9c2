#pragma once

#include <QObject>
#include <QPointer>

namespace corvella {

// What routing needs of the backend client's authentication: whether a session is current at this moment,
// and a signal on every authentication event (sign-in, sign-out, token refresh, user update).
class AuthSessionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AuthSessionSource() override;

    virtual bool hasCurrentSession() const = 0;

signals:
    void authEvent();
};

// A session source whose state is set from outside: the fake of tests and of views shown without a backend.
class ManualAuthSessionSource : public AuthSessionSource
{
    Q_OBJECT
public:
    explicit ManualAuthSessionSource(bool signedIn = false, QObject *parent = nullptr)
        : AuthSessionSource(parent)
        , m_signedIn(signedIn)
    {
    }

    bool hasCurrentSession() const override { return m_signedIn; }
    // Changes the session and reports an authentication event.
    void setSignedIn(bool signedIn)
    {
        m_signedIn = signedIn;
        emit authEvent();
    }

private:
    bool m_signedIn;
};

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

// Notifies its listeners on every authentication event, whatever its kind. Subscribes when created;
// destroying it ends the subscription.
class AuthChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit AuthChangeNotifier(AuthSessionSource &source, QObject *parent = nullptr);

signals:
    void changed();
};

} // namespace corvella
