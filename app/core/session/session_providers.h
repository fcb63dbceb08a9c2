#pragma once

#include "backend_client/backend_client.h"
#include "backend_client/http_client.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// What the backend client sends its requests through. Kept as its own provider so that the network layer
// can put its own client (fallback route, blocked verdict) in this one place.
extern const Provider<HttpClient> backendHttpClientProvider;

// The process-wide backend client: the environment's URL and public key, the session kept in the keychain,
// the requests sent through backendHttpClientProvider. Start-up restores its session before anything else
// reads it (initializeBackendClient).
extern const Provider<BackendClient> supabaseClientProvider;

// Creates the client of supabaseClientProvider and restores its stored session. Start-up awaits it. From then
// on a refused automatic refresh raises sessionExpiredProvider.
QCoro::Task<void> initializeBackendClient(ProviderScope &scope);

// The backend client's authentication events. A listener that comes late still starts from the latest
// state, as if the client had replayed its earlier events to it.
class AuthStateNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString event READ eventName NOTIFY stateChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY stateChanged)
public:
    explicit AuthStateNotifier(AuthClient &auth, QObject *parent = nullptr);

    // The latest event with the session after it; none before the client's first event.
    const std::optional<AuthState> &state() const { return m_state; }
    QString eventName() const;
    bool hasSession() const { return m_state && m_state->session.has_value(); }

    // Calls listener with the latest state at once (when there is one), then with every new one, for as long
    // as context lives.
    QMetaObject::Connection listen(QObject *context, std::function<void(const AuthState &)> listener);

signals:
    void stateChanged(const corvella::AuthState &state);

private:
    std::optional<AuthState> m_state;
};

extern const Provider<AuthStateNotifier> authStateProvider;

// The user of the session carried by the latest authentication event; none before the first event or when
// that event carries no session.
class CurrentUserNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
    Q_PROPERTY(bool isAnonymous READ isAnonymous NOTIFY userChanged)
public:
    explicit CurrentUserNotifier(AuthStateNotifier &authState, QObject *parent = nullptr);

    const std::optional<User> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    QString userId() const { return m_user ? m_user->id : QString(); }
    QString email() const { return m_user ? m_user->email : QString(); }
    bool isAnonymous() const { return m_user && m_user->isAnonymous; }

signals:
    void userChanged();

private:
    void take(const AuthState &state);

    std::optional<User> m_user;
};

extern const Provider<CurrentUserNotifier> currentUserProvider;

// Whether the current user is a guest (an anonymous account); false when there is no user.
class IsGuestNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit IsGuestNotifier(CurrentUserNotifier &currentUser, QObject *parent = nullptr);

    bool value() const { return m_value; }

signals:
    void valueChanged();

private:
    bool m_value = false;
};

extern const Provider<IsGuestNotifier> isGuestProvider;

// True once the backend has refused the session for good while the app still held one.
class SessionExpiredNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE set NOTIFY valueChanged)
public:
    using QObject::QObject;

    bool value() const { return m_value; }
    Q_INVOKABLE void set(bool value);

signals:
    void valueChanged();

private:
    bool m_value = false;
};

extern const Provider<SessionExpiredNotifier> sessionExpiredProvider;

// The id of the note whose page is open; empty when none.
class ActiveNoteIdNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ valueText NOTIFY valueChanged)
public:
    using QObject::QObject;

    const std::optional<QString> &value() const { return m_value; }
    QString valueText() const { return m_value.value_or(QString()); }
    void set(std::optional<QString> noteId);
    // A note page opening: its id becomes the active one.
    Q_INVOKABLE void open(const QString &noteId) { set(noteId); }
    // A note page closing: clears the id only while it is still that page's own, so that a page opened over
    // it keeps its id.
    Q_INVOKABLE void closeIfActive(const QString &noteId);

signals:
    void valueChanged();

private:
    std::optional<QString> m_value;
};

extern const Provider<ActiveNoteIdNotifier> activeNoteIdProvider;

// The number of tracked sheets that are open.
class BottomSheetCountNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
public:
    using QObject::QObject;

    int value() const { return m_value; }
    Q_INVOKABLE void increment();
    // Never below 0.
    Q_INVOKABLE void decrement();

signals:
    void valueChanged();

private:
    int m_value = 0;
};

extern const Provider<BottomSheetCountNotifier> bottomSheetCountProvider;

} // namespace corvella
