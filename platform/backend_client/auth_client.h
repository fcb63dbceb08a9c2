#pragma once

#include "backend_client/backend_errors.h"
#include "backend_client/backend_http.h"
#include "backend_client/session.h"
#include "backend_client/session_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

enum class OtpType { email, signup, magiclink, recovery, invite, emailChange };
QString otpTypeName(OtpType type);

// What a sign-in or verification gave: the session when one was made, and the user.
struct AuthResponse
{
    std::optional<Session> session;
    std::optional<User> user;
};

// A passkey registration the auth service started: the id its answer names and the WebAuthn creation options.
struct PasskeyRegistrationStart
{
    QString challengeId;
    QJsonObject options;
};

struct UserAttributes
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QJsonObject> data;
};

struct AuthClientOptions
{
    // Refresh the session on its own before the access token expires.
    bool autoRefreshToken = true;
    // How long before expiry the automatic refresh runs.
    std::chrono::seconds refreshMargin{30};
    // The first wait after an automatic refresh that could not reach the service; doubled each time.
    std::chrono::milliseconds retryDelay{2000};
    std::chrono::milliseconds maxRetryDelay{60000};
    // Milliseconds since the epoch; tests give a fake clock.
    std::function<qint64()> now;
};

// The auth service client: one-time codes, ID tokens, anonymous sign-in, identity linking, user updates,
// the shared session refresh, sign-out and the auth-state stream. The session lives in the given storage.
class AuthClient : public QObject
{
    Q_OBJECT
public:
    AuthClient(std::shared_ptr<BackendHttp> http, std::shared_ptr<SessionStorage> storage,
        AuthClientOptions options = {}, QObject *parent = nullptr);
    ~AuthClient() override;

    // Restores the stored session (if any) and emits initialSession. Call once at start-up. A stored access
    // token that is not a readable JWT counts as expired, so the automatic refresh runs at once.
    QCoro::Task<void> initialize();

    const std::optional<Session> &currentSession() const { return m_session; }
    std::optional<User> currentUser() const;
    // The latest state of the stream, so that a late listener starts from it.
    const AuthState &currentState() const { return m_state; }
    // Whether the stream has had its first entry (initialize emits it); before that currentState() is only the
    // empty start value.
    bool hasEmittedState() const { return m_stateEmitted; }

    // E-mails a one-time code; the user is created when new (shouldCreateUser).
    QCoro::Task<void> signInWithOtp(QString email, bool shouldCreateUser = true);
    QCoro::Task<AuthResponse> verifyOtp(QString email, QString token, OtpType type);
    QCoro::Task<AuthResponse> verifyTokenHash(QString tokenHash, OtpType type);
    QCoro::Task<AuthResponse> exchangeCodeForSession(QString authCode);
    QCoro::Task<AuthResponse> signInWithIdToken(QString provider, QString idToken, QString accessToken = {},
        QString nonce = {});
    QCoro::Task<AuthResponse> signInAnonymously(QJsonObject data = {});
    // Links an ID-token identity to the signed-in user; the reply's session replaces the current one.
    QCoro::Task<AuthResponse> linkIdentityWithIdToken(QString provider, QString idToken, QString accessToken = {},
        QString nonce = {});
    QCoro::Task<User> updateUser(UserAttributes attributes);
    QCoro::Task<void> resend(QString email, OtpType type);
    // Refreshes the session. Calls made while one refresh runs join it. A failure keeps the session.
    QCoro::Task<Session> refreshSession();
    // Removes the session here at once; revoking it on the server is best effort. Gives false when the server
    // could not be told (no answer, or an error other than the session being unknown there already), so that a
    // caller can report it; the local session is gone either way.
    QCoro::Task<bool> signOut();

    // The signed-in user's passkeys: a registration started, its credential checked (the stored record
    // {id, friendly_name, created_at, last_used_at}), the records, and one removed. The service's refusals
    // are AuthErrors with its code ("passkey_disabled", ...).
    QCoro::Task<PasskeyRegistrationStart> startPasskeyRegistration();
    QCoro::Task<QJsonObject> verifyPasskeyRegistration(QString challengeId, QJsonObject credential);
    QCoro::Task<QJsonArray> listPasskeys();
    QCoro::Task<void> deletePasskey(QString id);

signals:
    void authStateChanged(const corvella::AuthState &state);
    // The automatic refresh was refused for good (the refresh token is unknown, revoked or missing). The
    // session is kept: ending it, and telling the person, is the app's decision.
    void automaticRefreshRefused();

private:
    QCoro::Task<QJsonObject> post(QString path, QJsonObject body, QByteArray verb = "POST");
    // The same for any verb, the reply as it came (an array too).
    QCoro::Task<QJsonDocument> send(QString path, QJsonObject body, QByteArray verb);
    QCoro::Task<AuthResponse> takeSessionReply(QJsonObject reply, AuthChangeEvent event);
    QCoro::Task<void> saveSession(Session session);
    void emitState(AuthChangeEvent event);
    void scheduleRefresh();
    void onRefreshTimer();
    QCoro::Task<void> runRefresh(std::shared_ptr<struct PendingRefresh> pending, QString refreshToken);
    QJsonObject pkceFields();
    qint64 nowSeconds() const;

    std::shared_ptr<BackendHttp> m_http;
    std::shared_ptr<SessionStorage> m_storage;
    AuthClientOptions m_options;
    std::optional<Session> m_session;
    AuthState m_state;
    bool m_stateEmitted = false;
    QString m_codeVerifier;
    std::shared_ptr<struct PendingRefresh> m_pendingRefresh;
    QTimer m_refreshTimer;
    std::chrono::milliseconds m_nextRetryDelay{0};
};

// Reads an error reply of the auth service into an AuthError.
AuthError authErrorFromReply(int status, const QByteArray &body);

} // namespace corvella
