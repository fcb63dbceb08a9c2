/*
 * Signs a user in and out over HTTP, holds the session in memory and in storage, and renews it
 * before it expires. Most requests go through send(), which turns transport failures and refused
 * statuses into exceptions. Replies to sign-ins pass through takeSessionReply(), which saves the
 * session, sets the refresh timer and then announces the change. Refreshes run apart from their
 * callers, who wait on a shared record. The client can be destroyed while a coroutine waits, so
 * code that needs its members afterwards holds a QPointer and checks it first.
 */
#include "backend_client/auth_client.h"

#include "backend_client/access_token.h"
#include "backend_client/pkce.h"
#include "logging/log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

#include <QCoroSignal>

#include <climits>

namespace corvella {

// One refresh in flight, shared by everyone who asked for it while it ran.
struct PendingRefresh : public QObject
{
    Q_OBJECT
public:
    // Raised before done() is emitted, so a waiter woken by the signal finds the record complete.
    bool finished = false;
    // A finished refresh has set this, the error below, or both; readers look at the error first.
    std::optional<Session> session;
    std::exception_ptr error;

    void finish()
    {
        finished = true;
        emit done();
    }
signals:
    void done();
};

namespace {

const QString kAuthClientTag = QStringLiteral("BackendAuth");

QJsonObject captchaFields()
{
    return QJsonObject{{QStringLiteral("captcha_token"), QString()}};
}

// The body of an ID-token grant; the access token and nonce go along only when given.
QJsonObject idTokenGrantBody(const QString &provider, const QString &idToken, const QString &accessToken,
                             const QString &nonce)
{
    QJsonObject body{
        {QStringLiteral("provider"), provider},
        {QStringLiteral("id_token"), idToken},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    if (!accessToken.isEmpty())
        body.insert(QStringLiteral("access_token"), accessToken);
    if (!nonce.isEmpty())
        body.insert(QStringLiteral("nonce"), nonce);
    return body;
}

// Takes numbers as well as strings, so a code sent as 400 reads as "400". A missing key or another
// type gives an empty text, which callers treat as not there.
QString textValue(const QJsonObject &o, const char *key)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

// Leaves the message out, since authErrorFromReply() may have put the whole reply body in it.
QString describe(const AuthError &error)
{
    return QStringLiteral("status %1, code %2").arg(error.status().value_or(QStringLiteral("none")),
        error.code().value_or(QStringLiteral("none")));
}

} // namespace

// Builds an error from a refused reply whatever its body looks like. Text that is not a JSON
// object becomes the message itself, and an empty body with status 502 gives "Auth request failed
// with status 502".
AuthError authErrorFromReply(int status, const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QString statusText = QString::number(status);
    if (!doc.isObject()) {
        QString message = QString::fromUtf8(body).trimmed();
        if (message.isEmpty())
            message = QStringLiteral("Auth request failed with status %1").arg(status);
        return AuthError(message, statusText);
    }
    const QJsonObject o = doc.object();
    // The first field with text wins, and the raw body is the last resort, so the message is empty
    // only when there is nothing to show.
    QString message = textValue(o, "msg");
    if (message.isEmpty())
        message = textValue(o, "message");
    if (message.isEmpty())
        message = textValue(o, "error_description");
    if (message.isEmpty())
        message = textValue(o, "error");
    if (message.isEmpty())
        message = QString::fromUtf8(body);
    // A lone "error" is taken as the message only. With "error_description" beside it, it is the
    // code: "invalid_grant" with "Bad token" gives that code and the message "Bad token".
    std::optional<QString> code;
    if (const QString errorCode = textValue(o, "error_code"); !errorCode.isEmpty())
        code = errorCode;
    else if (o.value(QLatin1String("error")).isString() && o.contains(QLatin1String("error_description")))
        code = o.value(QLatin1String("error")).toString();
    return AuthError(message, statusText, code);
}

// These names go into request bodies, so they must match what the server expects whatever the
// enumerators are called. With no default case, a compiler can warn when a new type has no name
// here.
QString otpTypeName(OtpType type)
{
    switch (type) {
    case OtpType::email:
        return QStringLiteral("email");
    case OtpType::signup:
        return QStringLiteral("signup");
    case OtpType::magiclink:
        return QStringLiteral("magiclink");
    case OtpType::recovery:
        return QStringLiteral("recovery");
    case OtpType::invite:
        return QStringLiteral("invite");
    case OtpType::emailChange:
        return QStringLiteral("email_change");
    }
    return {};
}

AuthClient::AuthClient(std::shared_ptr<BackendHttp> http, std::shared_ptr<SessionStorage> storage,
    AuthClientOptions options, QObject *parent)
    : QObject(parent)
    , m_http(std::move(http))
    , m_storage(std::move(storage))
    , m_options(std::move(options))
{
    // The clock gives milliseconds since the epoch and can be replaced through the options.
    // nowSeconds() and scheduleRefresh() both read it, so they agree on the time.
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Later code uses the storage without a null check. This fallback is what allows that.
    if (!m_storage)
        m_storage = std::make_shared<InMemorySessionStorage>();
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AuthClient::onRefreshTimer);
}

AuthClient::~AuthClient() = default;

qint64 AuthClient::nowSeconds() const
{
    return m_options.now() / 1000;
}

std::optional<User> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

// Restores the stored session and then emits initialSession, with or without a session: a failed
// read or an unreadable entry ends as signed out, not as an exception. Only a client destroyed on
// the way emits nothing.
QCoro::Task<void> AuthClient::initialize()
{
    QPointer<AuthClient> self(this);
    // A copy of the pointer keeps the storage alive across the waits, even if the client goes
    // away.
    auto storage = m_storage;
    std::optional<QString> stored;
    try {
        co_await storage->initialize();
        // One read: the keychain behind the app's storage answers each call in its own round trip, and this read
        // stands between the app's start and its first screen for a signed-in user.
        stored = co_await storage->accessToken();
    } catch (const std::exception &error) {
        logLine(kAuthClientTag, QStringLiteral("reading the stored session failed: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!self)
        co_return;
    if (stored) {
        const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
        m_session = doc.isObject() ? Session::fromJson(doc.object(), nowSeconds()) : std::nullopt;
        if (!m_session) {
            logLine(kAuthClientTag, QStringLiteral("the stored session could not be read; it is removed"));
            try {
                co_await storage->removePersistedSession();
            } catch (const std::exception &) {
            }
            // Asked again after each wait, since the client may have been destroyed during this
            // one too.
            if (!self)
                co_return;
        } else if (!readAccessToken(m_session->accessToken)) {
            // A token the server cannot accept would fail every request while the app looked signed in. It
            // counts as expired, so the refresh runs at once: the refresh token may still be good.
            logLine(kAuthClientTag, QStringLiteral("the stored access token could not be read; it is refreshed"));
            m_session->expiresAt = nowSeconds();
        }
    }
    emitState(AuthChangeEvent::initialSession);
    // Even a refresh that is already due runs from the timer, so listeners get initialSession
    // before its result.
    scheduleRefresh();
}

// Gives an empty object when the reply is not a JSON object, so callers find missing fields
// instead of an error. A reply that is an array has to be read through send().
QCoro::Task<QJsonObject> AuthClient::post(QString path, QJsonObject body, QByteArray verb)
{
    auto sending = send(std::move(path), std::move(body), std::move(verb));
    const QJsonDocument doc = co_await std::move(sending);
    co_return doc.isObject() ? doc.object() : QJsonObject();
}

QCoro::Task<QJsonDocument> AuthClient::send(QString path, QJsonObject body, QByteArray verb)
{
    // Requests on behalf of the signed-in user carry its token; the others the public key.
    const bool asUser = path.startsWith(QLatin1String("/user")) || path.startsWith(QLatin1String("/logout"))
        || path.startsWith(QLatin1String("/passkeys")) || body.contains(QLatin1String("link_identity"));
    HeaderList headers{{"Content-Type", "application/json"}};
    // Only the public key is set here. A request for the user goes to makeRequest() without an
    // Authorization header of its own.
    if (!asUser)
        headers.append({"Authorization", "Bearer " + m_http->publicKey().toUtf8()});
    HttpRequest request;
    request.request = m_http->makeRequest(m_http->url(QStringLiteral("/auth/v1") + path), headers);
    request.verb = verb;
    if (verb != "GET" && verb != "DELETE")
        request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // No member is used after this point, so the request can finish although the client is gone.
    auto http = m_http;
    HttpResponse response;
    try {
        response = co_await http->fetch(std::move(request));
    } catch (const RequestCancelledError &) {
        // Handled ahead of the wider catches, so a cancelled request leaves as what it is and not
        // as a retryable failure.
        throw;
    } catch (const BackendError &error) {
        throw AuthRetryableFetchError(error.message());
    } catch (const std::exception &error) {
        throw AuthRetryableFetchError(QString::fromUtf8(error.what()));
    }
    if (!response.gotReply())
        throw AuthRetryableFetchError(response.errorString);
    // Tested before the status, because a reply can start with a good status and still end early;
    // its body must not be parsed as if it were whole.
    if (response.cutShort())
        throw AuthRetryableFetchError(QStringLiteral("The connection closed before the whole reply arrived"));
    if (!response.ok())
        throw authErrorFromReply(response.status, response.body);
    // A body that is not JSON gives a null document and no error, so callers have to check for
    // what they need.
    co_return QJsonDocument::fromJson(response.body);
}

// Asks for the options of a new passkey. The challenge id has to go back with the credential in
// verifyPasskeyRegistration(). Fields missing from the reply come out empty.
QCoro::Task<PasskeyRegistrationStart> AuthClient::startPasskeyRegistration()
{
    QString path = QStringLiteral("/passkeys/registration/options");
    auto asking = post(std::move(path), QJsonObject(), QByteArrayLiteral("POST"));
    const QJsonObject reply = co_await std::move(asking);
    co_return PasskeyRegistrationStart{reply.value(QStringLiteral("challenge_id")).toString(),
                                       reply.value(QStringLiteral("options")).toObject()};
}

QCoro::Task<QJsonObject> AuthClient::verifyPasskeyRegistration(QString challengeId, QJsonObject credential)
{
    QJsonObject body{{QStringLiteral("challenge_id"), challengeId}, {QStringLiteral("credential"), credential}};
    QString path = QStringLiteral("/passkeys/registration/verify");
    auto asking = post(std::move(path), std::move(body), QByteArrayLiteral("POST"));
    co_return co_await std::move(asking);
}

QCoro::Task<QJsonArray> AuthClient::listPasskeys()
{
    QString path = QStringLiteral("/passkeys");
    // Uses send() because the list is a top-level array, which post() would turn into an empty
    // object.
    auto asking = send(std::move(path), QJsonObject(), QByteArrayLiteral("GET"));
    const QJsonDocument reply = co_await std::move(asking);
    co_return reply.array();
}

QCoro::Task<void> AuthClient::deletePasskey(QString id)
{
    // Encoded so that the id stays one path segment: "a/b" becomes "a%2Fb".
    QString path = QStringLiteral("/passkeys/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    auto asking = send(std::move(path), QJsonObject(), QByteArrayLiteral("DELETE"));
    co_await std::move(asking);
}

// Makes a new pair, keeps the verifier and returns the challenge for the request body. Each call
// replaces the verifier before, so exchangeCodeForSession() can only complete the latest request.
// The verifier is held in memory, not written to the session storage.
QJsonObject AuthClient::pkceFields()
{
    const PkcePair pair = makePkcePair();
    m_codeVerifier = pair.verifier;
    return QJsonObject{
        {QStringLiteral("code_challenge"), pair.challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("s256")},
    };
}

// Memory and the timer are updated before the first wait, so the new session counts at once. A
// storage failure is logged and not thrown: the user stays signed in for this run. Nothing after
// the wait touches a member.
QCoro::Task<void> AuthClient::saveSession(Session session)
{
    m_session = session;
    scheduleRefresh();
    auto storage = m_storage;
    try {
        co_await storage->persistSession(
            QString::fromUtf8(QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact)));
    } catch (const std::exception &error) {
        logLine(kAuthClientTag, QStringLiteral("storing the session failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

// Records the state before emitting, so a slot that asks the client sees the same state it was
// sent.
void AuthClient::emitState(AuthChangeEvent event)
{
    m_state = AuthState{event, m_session};
    m_stateEmitted = true;
    emit authStateChanged(m_state);
}

// Common end of the requests that may bring a session. Without one nothing is saved and no event
// goes out, and the caller decides whether that is an error.
QCoro::Task<AuthResponse> AuthClient::takeSessionReply(QJsonObject reply, AuthChangeEvent event)
{
    QPointer<AuthClient> self(this);
    AuthResponse response;
    response.session = Session::fromJson(reply, nowSeconds());
    // The user comes either under "user", next to the tokens, or as the whole reply, known by its
    // "id".
    if (reply.value(QLatin1String("user")).isObject())
        response.user = User::fromJson(reply.value(QLatin1String("user")).toObject());
    else if (reply.value(QLatin1String("id")).isString())
        response.user = User::fromJson(reply);
    if (response.session) {
        // Saved before the event, so listeners are told once the attempt to store the session is
        // over.
        co_await saveSession(*response.session);
        if (self)
            emitState(event);
    }
    co_return response;
}

QCoro::Task<void> AuthClient::signInWithOtp(QString email, bool shouldCreateUser)
{
    QJsonObject body{
        {QStringLiteral("email"), email},
        {QStringLiteral("create_user"), shouldCreateUser},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    // The fields are made once and held for the loop. A second pkceFields() call would replace the
    // verifier, which would then not match the challenge that was sent.
    for (auto it = pkceFields(); const auto &key : it.keys())
        body.insert(key, it.value(key));
    co_await post(QStringLiteral("/otp"), body);
}

QCoro::Task<AuthResponse> AuthClient::verifyOtp(QString email, QString token, OtpType type)
{
    QPointer<AuthClient> self(this);
    const QJsonObject body{
        {QStringLiteral("email"), email},
        {QStringLiteral("token"), token},
        {QStringLiteral("type"), otpTypeName(type)},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    const QJsonObject reply = co_await post(QStringLiteral("/verify"), body);
    // The client's clock is gone with it, so the system clock is used. The caller still gets the
    // session, but it is neither saved nor announced.
    if (!self)
        co_return AuthResponse{Session::fromJson(reply, QDateTime::currentSecsSinceEpoch()), std::nullopt};
    co_return co_await takeSessionReply(reply, AuthChangeEvent::signedIn);
}

// Like verifyOtp(), but the hash stands for both address and code, so no email is sent.
QCoro::Task<AuthResponse> AuthClient::verifyTokenHash(QString tokenHash, OtpType type)
{
    QPointer<AuthClient> self(this);
    const QJsonObject body{
        {QStringLiteral("token_hash"), tokenHash},
        {QStringLiteral("type"), otpTypeName(type)},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    const QJsonObject reply = co_await post(QStringLiteral("/verify"), body);
    if (!self)
        co_return AuthResponse{};
    co_return co_await takeSessionReply(reply, AuthChangeEvent::signedIn);
}

// Second half of a PKCE sign-in. It needs the verifier that an earlier request left in this same
// object, and fails before any network use when there is none.
QCoro::Task<AuthResponse> AuthClient::exchangeCodeForSession(QString authCode)
{
    QPointer<AuthClient> self(this);
    if (m_codeVerifier.isEmpty())
        throw AuthError(QStringLiteral("Code verifier could not be found in local storage."));
    const QJsonObject body{
        {QStringLiteral("auth_code"), authCode},
        {QStringLiteral("code_verifier"), m_codeVerifier},
    };
    const QJsonObject reply = co_await post(QStringLiteral("/token?grant_type=pkce"), body);
    if (!self)
        co_return AuthResponse{};
    // Dropped only after a good reply: if the request throws, the verifier is kept and the
    // exchange can be tried again.
    m_codeVerifier.clear();
    AuthResponse response = co_await takeSessionReply(reply, AuthChangeEvent::signedIn);
    if (!response.session)
        throw AuthError(QStringLiteral("The code exchange gave no session."));
    co_return response;
}

QCoro::Task<AuthResponse> AuthClient::signInWithIdToken(
    QString provider, QString idToken, QString accessToken, QString nonce)
{
    QPointer<AuthClient> self(this);
    const QJsonObject body = idTokenGrantBody(provider, idToken, accessToken, nonce);
    const QJsonObject reply = co_await post(QStringLiteral("/token?grant_type=id_token"), body);
    if (!self)
        co_return AuthResponse{};
    AuthResponse response = co_await takeSessionReply(reply, AuthChangeEvent::signedIn);
    // verifyOtp() hands back a reply without a session; here it is an error, so a normal return
    // from a living client means signed in.
    if (!response.session)
        throw AuthError(QStringLiteral("An error occurred on token verification."));
    co_return response;
}

// The caller's data goes along in the sign-up body, and the reply has to hold a session at once.
QCoro::Task<AuthResponse> AuthClient::signInAnonymously(QJsonObject data)
{
    QPointer<AuthClient> self(this);
    const QJsonObject body{
        {QStringLiteral("data"), data},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    const QJsonObject reply = co_await post(QStringLiteral("/signup"), body);
    if (!self)
        co_return AuthResponse{};
    AuthResponse response = co_await takeSessionReply(reply, AuthChangeEvent::signedIn);
    if (!response.session)
        throw AuthError(QStringLiteral("Anonymous sign-in gave no session."));
    co_return response;
}

// Adds another identity to the signed-in user, so a session must already exist. The new session
// replaces the old one and is announced as userUpdated, not signedIn.
QCoro::Task<AuthResponse> AuthClient::linkIdentityWithIdToken(
    QString provider, QString idToken, QString accessToken, QString nonce)
{
    QPointer<AuthClient> self(this);
    if (!m_session)
        throw AuthSessionMissingError();
    QJsonObject body = idTokenGrantBody(provider, idToken, accessToken, nonce);
    // send() also looks for this field, and leaves the public key off when it is there.
    body.insert(QStringLiteral("link_identity"), true);
    const QJsonObject reply = co_await post(QStringLiteral("/token?grant_type=id_token"), body);
    if (!self)
        co_return AuthResponse{};
    // Read here just to refuse a reply without a session, which takeSessionReply() would return
    // without an error.
    if (!Session::fromJson(reply, nowSeconds()))
        throw AuthError(QStringLiteral("Linking the identity gave no session."));
    co_return co_await takeSessionReply(reply, AuthChangeEvent::userUpdated);
}

// Sends only the attributes that are set. The reply holds a user and no tokens, so the user is put
// into the session already held.
QCoro::Task<User> AuthClient::updateUser(UserAttributes attributes)
{
    QPointer<AuthClient> self(this);
    if (!m_session)
        throw AuthSessionMissingError();
    QJsonObject body;
    if (attributes.email) {
        body.insert(QStringLiteral("email"), *attributes.email);
        // A new address replaces the stored verifier, as a new sign-in mail does.
        for (auto fields = pkceFields(); const auto &key : fields.keys())
            body.insert(key, fields.value(key));
    }
    if (attributes.password)
        body.insert(QStringLiteral("password"), *attributes.password);
    if (attributes.data)
        body.insert(QStringLiteral("data"), *attributes.data);
    const QJsonObject reply = co_await post(QStringLiteral("/user"), body, "PUT");
    const User user = User::fromJson(reply);
    // A sign-out during the request must not be undone by saving the session again; the caller
    // still gets the user.
    if (!self || !m_session)
        co_return user;
    // Copied after the wait, not before it, so tokens refreshed in the meantime are kept.
    Session updated = *m_session;
    updated.user = user;
    co_await saveSession(updated);
    if (self)
        emitState(AuthChangeEvent::userUpdated);
    co_return user;
}

QCoro::Task<void> AuthClient::resend(QString email, OtpType type)
{
    QJsonObject body{
        {QStringLiteral("email"), email},
        {QStringLiteral("type"), otpTypeName(type)},
        {QStringLiteral("gotrue_meta_security"), captchaFields()},
    };
    // Replaces the verifier, so a later exchange fits the mail sent now and not the one before.
    for (auto fields = pkceFields(); const auto &key : fields.keys())
        body.insert(key, fields.value(key));
    co_await post(QStringLiteral("/resend"), body);
}

QCoro::Task<Session> AuthClient::refreshSession()
{
    if (!m_pendingRefresh) {
        // Checked only when a refresh is started; a caller that joins a running one needs no token
        // of its own.
        if (!m_session || m_session->refreshToken.isEmpty())
            throw AuthSessionMissingError();
        m_pendingRefresh = std::make_shared<PendingRefresh>();
        // Started here and never awaited directly: every caller waits on the shared record.
        runRefresh(m_pendingRefresh, m_session->refreshToken);
    }
    auto pending = m_pendingRefresh;
    if (!pending)
        pending = std::make_shared<PendingRefresh>();
    if (!pending->finished)
        co_await qCoro(pending.get(), &PendingRefresh::done);
    // Looked at first, because a failed refresh may have no session to read below. The same
    // exception reaches each waiter.
    if (pending->error)
        std::rethrow_exception(pending->error);
    const Session result = *pending->session;
    co_return result;
}

// Does the refresh for all waiters. Nobody awaits this task, so whatever goes wrong has to end up
// in the record; an exception that left here would leave the waiters without done().
QCoro::Task<void> AuthClient::runRefresh(std::shared_ptr<PendingRefresh> pending, QString refreshToken)
{
    QPointer<AuthClient> self(this);
    try {
        const QString path = QStringLiteral("/token?grant_type=refresh_token");
        QJsonObject body;
        body.insert(QStringLiteral("refresh_token"), refreshToken);
        const QJsonObject reply = co_await post(path, body);
        // Thrown inside the try, so the waiters are released with an error although the client is
        // gone.
        if (!self)
            throw AuthError(QStringLiteral("The auth client was closed during the refresh."));
        auto session = Session::fromJson(reply, nowSeconds());
        if (!session)
            throw AuthError(QStringLiteral("The refresh reply held no session."));
        // Set before the check below, so waiters get the refreshed session even when the client
        // does not keep it.
        pending->session = session;
        // A sign-out (or a new sign-in) while the refresh ran wins: the refreshed session is not kept.
        if (m_session && m_session->refreshToken == refreshToken) {
            co_await saveSession(*session);
            if (self)
                emitState(AuthChangeEvent::tokenRefreshed);
        }
    } catch (...) {
        pending->error = std::current_exception();
    }
    // Cleared before finish() wakes the waiters, so one that asks for another refresh starts a new
    // request and does not join this one.
    if (self && m_pendingRefresh == pending)
        m_pendingRefresh.reset();
    pending->finish();
}

void AuthClient::scheduleRefresh()
{
    m_refreshTimer.stop();
    if (!m_options.autoRefreshToken || !m_session || !m_session->expiresAt)
        return;
    // With an expiry of 1700003600, a margin of 60 s and the clock at 1700000000000 ms, the
    // refresh is due in 3540000 ms. A time already past becomes 0 and fires at once. QTimer takes
    // an int, so a wait over about 24.8 days is cut to that and refreshes early.
    const qint64 dueMs = (*m_session->expiresAt - m_options.refreshMargin.count()) * 1000 - m_options.now();
    m_refreshTimer.start(int(std::clamp<qint64>(dueMs, 0, INT_MAX)));
}

void AuthClient::onRefreshTimer()
{
    // The pointer is a parameter and not a capture: parameters live in the coroutine's frame,
    // while captures would die with the lambda object at the end of this statement, before the
    // coroutine resumes.
    [](QPointer<AuthClient> self) -> QCoro::Task<void> {
        try {
            co_await self->refreshSession();
            // A success ends the row of failures, so the next failure starts again from
            // retryDelay.
            if (self)
                self->m_nextRetryDelay = std::chrono::milliseconds(0);
        } catch (const AuthSessionMissingError &) {
            // A session that is still here has no refresh token. Waiting would not bring one, so
            // no retry is set.
            if (self && self->m_session)
                emit self->automaticRefreshRefused();
        } catch (const AuthError &error) {
            if (!self)
                co_return;
            const auto status = error.statusCode();
            // A 4xx means the server refused the token, so asking again is pointless; 408 and 429
            // are passing troubles. So 400 gives up, while 429, 503 or no status at all is tried
            // again.
            const bool dead = status && *status >= 400 && *status <= 499 && *status != 408 && *status != 429;
            logLine(kAuthClientTag, QStringLiteral("automatic refresh failed (%1)").arg(describe(error)));
            // Signed out in the meantime: there is nothing left to refresh, and no retry may be
            // set.
            if (!self->m_session)
                co_return;
            if (dead) {
                emit self->automaticRefreshRefused();
                co_return;
            }
            auto &delay = self->m_nextRetryDelay;
            // Doubles up to the limit: with a delay of 10 s and a maximum of 60 s the waits are
            // 10, 20, 40, 60 and 60 s.
            delay = delay.count() == 0 ? self->m_options.retryDelay
                                       : std::min(delay * 2, self->m_options.maxRetryDelay);
            self->m_refreshTimer.start(int(delay.count()));
        } catch (const std::exception &error) {
            logLine(kAuthClientTag, QStringLiteral("automatic refresh failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }(QPointer<AuthClient>(this));
}

// Ends the session here first and then tells the server. False means only that the server's part
// failed; the local sign-out has happened either way.
QCoro::Task<bool> AuthClient::signOut()
{
    QPointer<AuthClient> self(this);
    // Taken before the reset, since the request to the server still needs it.
    const QString token = m_session ? m_session->accessToken : QString();
    // Gone before the first wait, so a refresh that ends during the sign-out finds no session and
    // does not save its own.
    m_session.reset();
    m_codeVerifier.clear();
    m_refreshTimer.stop();
    auto storage = m_storage;
    auto http = m_http;
    try {
        co_await storage->removePersistedSession();
    } catch (const std::exception &error) {
        logLine(kAuthClientTag, QStringLiteral("removing the stored session failed: %1").arg(QString::fromUtf8(error.what())));
    }
    if (self)
        emitState(AuthChangeEvent::signedOut);
    // Without a token there is no server session to name, so the sign-out is complete.
    if (token.isEmpty())
        co_return true;
    // Best effort: the session is already gone here whatever the server says.
    HttpRequest request;
    // The token is given by hand, because the client's session no longer holds it.
    request.request = http->makeRequest(http->url(QStringLiteral("/auth/v1/logout?scope=global")),
        {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}});
    request.verb = "POST";
    request.body = "{}";
    try {
        const HttpResponse response = co_await http->fetch(std::move(request));
        // With 401, 403 or 404 the server no longer takes this token or knows its session, which
        // is what a sign-out is after, so they count as done.
        if (!response.ok() && response.status != 401 && response.status != 403 && response.status != 404) {
            logLine(kAuthClientTag, QStringLiteral("server sign-out failed with status %1").arg(response.status));
            co_return false;
        }
    } catch (const std::exception &error) {
        logLine(kAuthClientTag, QStringLiteral("server sign-out failed: %1").arg(QString::fromUtf8(error.what())));
        co_return false;
    }
    co_return true;
}

} // namespace corvella

#include "auth_client.moc"
