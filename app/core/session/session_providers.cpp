#include "core/session/session_providers.h"

#include "core/auth/secure_session_storage.h"
#include "core/config/env.h"
#include "core/network/block_aware_client.h"
#include "core/providers/platform_providers.h"

namespace corvella {

const Provider<HttpClient> backendHttpClientProvider{"backendHttpClientProvider", [](ProviderScope &) -> std::unique_ptr<HttpClient> {
    return std::make_unique<BlockAwareClient>(std::make_shared<NetworkHttpClient>());
}};

const Provider<BackendClient> supabaseClientProvider{"supabaseClientProvider", [](ProviderScope &scope) {
    const QString backendUrl = Env::supabaseUrl();
    BackendClientOptions options;
    options.url = QUrl(backendUrl);
    options.publicKey = Env::supabaseAnonKey();
    // The legacy session entry is named after the raw value of the environment, as earlier builds named it.
    options.sessionStorage = std::make_shared<SecureSessionStorage>(scope.read(keychainStoreProvider),
        &scope.read(preferencesProvider), backendUrl, &scope.read(sessionKeepingProvider));
    // The scope owns the HTTP client and disposes the backend client (which reads it) first.
    options.httpClient = std::shared_ptr<HttpClient>(&scope.read(backendHttpClientProvider), [](HttpClient *) {});
    // The sign-in flow is PKCE and the session refreshes itself before it expires: the client's defaults.
    return std::make_unique<BackendClient>(std::move(options));
}};

QCoro::Task<void> initializeBackendClient(ProviderScope &scope)
{
    BackendClient &client = scope.read(supabaseClientProvider);
    // A refused refresh (a restored token that was unreadable or expired, or one that ran out later) ends the
    // session the way a refused request does: the expired-session notice, then the sign-in page, keeping what
    // waits to be sent for this user. Connected first, since the restore may start that refresh at once.
    QPointer<SessionExpiredNotifier> expired(&scope.read(sessionExpiredProvider));
    QObject::connect(&client.auth(), &AuthClient::automaticRefreshRefused, expired.data(), [expired] {
        if (expired)
            expired->set(true);
    });
    co_await client.initialize();
}

AuthStateNotifier::AuthStateNotifier(AuthClient &auth, QObject *parent)
    : QObject(parent)
{
    if (auth.hasEmittedState())
        m_state = auth.currentState();
    connect(&auth, &AuthClient::authStateChanged, this, [this](const AuthState &state) {
        m_state = state;
        emit stateChanged(state);
    });
}

QString AuthStateNotifier::eventName() const
{
    return m_state ? authChangeEventName(m_state->event) : QString();
}

QMetaObject::Connection AuthStateNotifier::listen(QObject *context, std::function<void(const AuthState &)> listener)
{
    if (m_state)
        listener(*m_state);
    return connect(this, &AuthStateNotifier::stateChanged, context, std::move(listener));
}

const Provider<AuthStateNotifier> authStateProvider{"authStateProvider", [](ProviderScope &scope) {
    return std::make_unique<AuthStateNotifier>(scope.read(supabaseClientProvider).auth());
}};

CurrentUserNotifier::CurrentUserNotifier(AuthStateNotifier &authState, QObject *parent)
    : QObject(parent)
{
    authState.listen(this, [this](const AuthState &state) { take(state); });
}

void CurrentUserNotifier::take(const AuthState &state)
{
    std::optional<User> user;
    if (state.session)
        user = state.session->user;
    const bool same = user.has_value() == m_user.has_value()
        && (!user || (user->id == m_user->id && user->email == m_user->email && user->isAnonymous == m_user->isAnonymous
                      && user->raw == m_user->raw));
    m_user = std::move(user);
    if (!same)
        emit userChanged();
}

const Provider<CurrentUserNotifier> currentUserProvider{"currentUserProvider", [](ProviderScope &scope) {
    return std::make_unique<CurrentUserNotifier>(scope.read(authStateProvider));
}};

IsGuestNotifier::IsGuestNotifier(CurrentUserNotifier &currentUser, QObject *parent)
    : QObject(parent)
    , m_value(currentUser.isAnonymous())
{
    QPointer<CurrentUserNotifier> user(&currentUser);
    connect(&currentUser, &CurrentUserNotifier::userChanged, this, [this, user] {
        const bool value = user && user->isAnonymous();
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    });
}

const Provider<IsGuestNotifier> isGuestProvider{"isGuestProvider", [](ProviderScope &scope) {
    return std::make_unique<IsGuestNotifier>(scope.read(currentUserProvider));
}};

void SessionExpiredNotifier::set(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

const Provider<SessionExpiredNotifier> sessionExpiredProvider{"sessionExpiredProvider", [](ProviderScope &) {
    return std::make_unique<SessionExpiredNotifier>();
}};

void ActiveNoteIdNotifier::set(std::optional<QString> noteId)
{
    if (noteId == m_value)
        return;
    m_value = std::move(noteId);
    emit valueChanged();
}

void ActiveNoteIdNotifier::closeIfActive(const QString &noteId)
{
    if (m_value == noteId)
        set(std::nullopt);
}

const Provider<ActiveNoteIdNotifier> activeNoteIdProvider{"activeNoteIdProvider", [](ProviderScope &) {
    return std::make_unique<ActiveNoteIdNotifier>();
}};

void BottomSheetCountNotifier::increment()
{
    ++m_value;
    emit valueChanged();
}

void BottomSheetCountNotifier::decrement()
{
    if (m_value <= 0)
        return;
    --m_value;
    emit valueChanged();
}

const Provider<BottomSheetCountNotifier> bottomSheetCountProvider{"bottomSheetCountProvider", [](ProviderScope &) {
    return std::make_unique<BottomSheetCountNotifier>();
}};

} // namespace corvella
