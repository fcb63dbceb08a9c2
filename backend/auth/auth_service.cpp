/*
 * Answers the backend's auth requests: mailed codes and links, token grants, guest sign-ups, the
 * signed-in user and passkeys. handle() picks the method by path and verb, and the ways to sign in
 * end in a session made by m_store. Requests made for a signed-in user pass through requireUser()
 * first. Users come out of the store as copies, so a change counts only after saveUser(). The rate
 * limits are asked before any work and counted once a request is let through, so a refused request
 * uses up none of the allowance.
 */
#include "auth/auth_service.h"

#include "auth/id_token_verifier.h"

#include <algorithm>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace corvella::backend {
namespace {

bool validEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

// An empty body counts as an empty object, so requests without fields need no "{}". Broken JSON,
// and valid JSON that is not an object, such as an array, give no value, which handle() answers
// with 400.
std::optional<QJsonObject> jsonBody(const HttpRequest &request)
{
    if (request.body.trimmed().isEmpty())
        return QJsonObject{};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A missing field, a field that is not a string and a field of blanks all come out empty, so
// callers have a single case to test.
QString text(const QJsonObject &body, const char *key)
{
    return body.value(QLatin1String(key)).toString().trimmed();
}

// The scheme of the app's own links, which a sign-in link may hand back to.
const QString kAppLinkScheme = QStringLiteral("corvella");

// Where a sign-in link may send the browser, with the session it carries: the site itself or the app. Any
// other address would be an open redirect, and would hand the session to whoever wrote the link.
bool allowedRedirect(const QUrl &target, const QStringList &siteOrigins)
{
    if (!target.isValid() || target.scheme().isEmpty())
        return false;
    // App links pass on their scheme alone; the checks below are for web addresses.
    if (target.scheme() == kAppLinkScheme)
        return true;
    // The origin built below leaves out the user part, so an address that has one is refused here
    // and cannot pass as a plain origin.
    if (!target.userInfo().isEmpty())
        return false;
    const QString origin = target.scheme() + QStringLiteral("://") + target.host()
                           + (target.port() < 0 ? QString() : QLatin1Char(':') + QString::number(target.port()));
    return siteOrigins.contains(origin);
}

} // namespace

// The context is read here and kept as a plain pointer, so it must be non-null and outlive the
// service. The three limits set here are counted per client or per user; m_codesSent,
// m_guestSignUps and m_attempts take no option from the context.
AuthService::AuthService(BackendContext *context)
    : m_context(context),
      m_store(context),
      m_passkeys(context),
      m_codesPerClient(context->options.maxCodesPerClientPerMinute, 60),
      m_codesPerUser(context->options.maxCodesPerUserPerMinute, 60),
      m_guestSignUpsPerClient(context->options.maxGuestSignUpsPerClientPerMinute, 60)
{
}

// The common shape of the JSON refusals. The status goes out twice, as the HTTP status and as
// "code" in the body, so the two cannot differ.
HttpReply authError(int status, const QString &errorCode, const QString &message)
{
    return HttpReply::json(status, QJsonObject{{"code", status}, {"error_code", errorCode}, {"msg", message}});
}

HttpReply AuthService::tooManyRequests(qint64 waitSeconds)
{
    return authError(429, QStringLiteral("over_request_rate_limit"),
                     QStringLiteral("For security purposes, you can only request this after %1 seconds.").arg(waitSeconds))
        .withHeader("Retry-After", QByteArray::number(waitSeconds));
}

// The order of the tests matters. Routes that need no JSON come first, so a stray body cannot fail
// them. After the body is parsed, an unknown route with broken JSON gets 400, not 404.
HttpReply AuthService::handle(const HttpRequest &request, const QString &path)
{
    const QByteArray &method = request.method;
    if (path == QLatin1String("/health") && method == "GET")
        return HttpReply::json(200, QJsonObject{{"version", "corvella-backend"}, {"name", "GoTrue"},
                                                {"description", "Auth service of the stand-in backend"}});
    if (path == QLatin1String("/settings") && method == "GET")
        return HttpReply::json(200, QJsonObject{{"external", QJsonObject{{"email", true}, {"google", true}, {"anonymous_users", true}}},
                                                {"disable_signup", false},
                                                {"mailer_autoconfirm", false}});
    if (path == QLatin1String("/verify") && method == "GET")
        return verifyLink(request);
    if (path == QLatin1String("/user") && method == "GET")
        return getUser(request);
    if (path == QLatin1String("/logout") && method == "POST")
        return logout(request);
    // Every passkey request needs a signed-in user, whatever its verb. The prefix is cut off
    // before handing over: "/passkeys/abc" arrives as "/abc" and "/passkeys" as an empty path.
    // "/passkeysabc" does not match.
    if (path == QLatin1String("/passkeys") || path.startsWith(QLatin1String("/passkeys/"))) {
        HttpReply error;
        const auto user = requireUser(request, &error);
        return user ? m_passkeys.handle(request, path.mid(int(qstrlen("/passkeys"))), *user) : error;
    }

    const auto body = jsonBody(request);
    if (!body)
        return authError(400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON"));
    if (path == QLatin1String("/otp") && method == "POST")
        return sendOtp(request, *body);
    if (path == QLatin1String("/verify") && method == "POST")
        return verify(*body);
    if (path == QLatin1String("/token") && method == "POST")
        return token(request, *body);
    if (path == QLatin1String("/user") && method == "PUT")
        return updateUser(request, *body);
    if (path == QLatin1String("/resend") && method == "POST")
        return resend(request, *body);
    if (path == QLatin1String("/signup") && method == "POST")
        return signup(request, *body);
    return authError(404, QStringLiteral("not_found"), QStringLiteral("Not found"));
}

// Tells whether a code may be mailed now, without counting anything, so it can be asked more than
// once for one request. A value is the refusal to send back; no value means go ahead. The account
// is the key for the limit per user.
std::optional<HttpReply> AuthService::codeRefusal(const HttpRequest &request, const QString &email, const QString &type,
                                                  const QString &account)
{
    const auto refusal = [](qint64 wait) {
        return authError(429, QStringLiteral("over_email_send_rate_limit"),
                         QStringLiteral("For security purposes, you can only request this after %1 seconds.").arg(wait));
    };
    // Sign-up and sign-in codes share one resend wait, so an address cannot get a second code
    // early because its type changed in between. E-mail change codes wait on their own.
    const QStringList family = type == QLatin1String("email_change") ? QStringList{type}
                                                                       : QStringList{QStringLiteral("signup"), QStringLiteral("magiclink")};
    const qint64 now = m_context->clock.nowSeconds();
    if (const auto last = m_store.latestCode(email, family)) {
        // For example, with a code sent at 1000 and a resend time of 60, a request at 1020 has 40
        // seconds to wait, and one at 1060 has none.
        const qint64 wait = last->sentAtSeconds + m_context->options.otpResendSeconds - now;
        if (wait > 0)
            return refusal(wait);
    }
    // The longest of the three waits is reported, so a client that waits that long is past all of
    // them. With waits of 0, 25 and 10 it is told 25.
    const qint64 wait = std::max({m_codesPerClient.wait(request.clientAddress.toString(), now), m_codesPerUser.wait(account, now),
                                  m_codesSent.wait(now)});
    if (wait > 0)
        return refusal(wait).withHeader("Retry-After", QByteArray::number(wait));
    return std::nullopt;
}

// The one path by which codes are mailed, for sign-in, resend and e-mail change. As with
// codeRefusal(), a value is a refusal and no value means the code has been handed to the mailer.
std::optional<HttpReply> AuthService::mailCode(const HttpRequest &request, const QString &email, const QString &type,
                                               const QString &userId, const QString &challenge, const QString &challengeMethod)
{
    if (auto refused = codeRefusal(request, email, type, userId))
        return refused;
    const qint64 now = m_context->clock.nowSeconds();
    // Counted only after the refusal test, so that repeated refused requests do not make the wait
    // longer.
    m_codesPerClient.count(request.clientAddress.toString(), now);
    m_codesPerUser.count(userId, now);
    m_codesSent.count(now);
    const OneTimeCode code = m_store.issueCode(email, type, userId, challenge, challengeMethod);
    // A new code starts with a clean count of wrong tries; otherwise mistakes made on the old code
    // would use up the tries for this one.
    m_attempts.forget(code.email);
    m_context->mailer.send(code.email, code.code, type, m_context->clock.timestamp());
    return std::nullopt;
}

HttpReply AuthService::sendOtp(const HttpRequest &request, const QJsonObject &body)
{
    const QString email = text(body, "email").toLower();
    if (email.isEmpty())
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("An email address is required"));
    if (!validEmail(email))
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Unable to validate email address: invalid format"));
    auto user = m_store.userByEmail(email);
    // Only an explicit false stops a new user from being made. A missing create_user, or one that
    // is not a boolean, allows it.
    if (!user && body.contains(QStringLiteral("create_user")) && !body.value(QStringLiteral("create_user")).toBool(true))
        return authError(422, QStringLiteral("otp_disabled"), QStringLiteral("Signups not allowed for otp"));
    // An address that is new or not yet confirmed gets a sign-up code, a confirmed one a sign-in
    // code. verify() takes both under the type "email", so the client need not know which was
    // sent.
    const QString type = !user || user->emailConfirmedAt.isEmpty() ? QStringLiteral("signup") : QStringLiteral("magiclink");
    // A code that would be refused makes no user either: a refused flood leaves nothing behind.
    if (auto refused = codeRefusal(request, email, type, user ? user->id : email))
        return *refused;
    if (!user)
        user = m_store.createUser(email, false, QStringLiteral("email"));
    // mailCode() asks for a refusal again, now with the user's id. A new user had no id before, so
    // the first test used the address as the account.
    if (auto refused = mailCode(request, email, type, user->id, text(body, "code_challenge"), text(body, "code_challenge_method")))
        return *refused;
    return HttpReply::json(200, QJsonObject{});
}

// Trades a mailed code for a session. The code comes either as a token hash, which needs no
// address, or as the short code together with its address.
HttpReply AuthService::verify(const QJsonObject &body)
{
    const QString type = text(body, "type");
    QStringList types;
    if (type == QLatin1String("email"))
        types = {QStringLiteral("signup"), QStringLiteral("magiclink")};
    else if (type == QLatin1String("signup") || type == QLatin1String("magiclink") || type == QLatin1String("email_change"))
        types = {type};
    else
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Verify requires a verification type"));

    const qint64 now = m_context->clock.nowSeconds();
    std::optional<OneTimeCode> code;
    // A hash names no address, so wrong hashes are counted for the whole service, together with
    // those from verifyLink(). Wrong codes below are counted per address.
    if (!text(body, "token_hash").isEmpty()) {
        if (const qint64 wait = m_attempts.hashWait(now))
            return tooManyRequests(wait);
        code = m_store.consumeTokenHash(text(body, "token_hash"), types);
        if (!code)
            m_attempts.wrongHash(now);
    } else {
        const QString email = text(body, "email").toLower();
        const QString token = text(body, "token");
        if (email.isEmpty() || token.isEmpty())
            return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Verify requires an email and a token"));
        // The wait is tested before the code is looked up, so during a wait even the right code is
        // neither accepted nor used up.
        if (const qint64 wait = m_attempts.addressWait(email, now))
            return tooManyRequests(wait);
        code = m_store.consumeCode(email, token, types);
        if (code)
            m_attempts.forget(email);
        else if (m_attempts.wrongCode(email, now))
            m_store.spendCodes(email); // too many wrong codes: even the right one no longer works
    }
    // Wrong, expired and used codes get one answer, so the reply does not tell them apart.
    if (!code)
        return authError(403, QStringLiteral("otp_expired"), QStringLiteral("Token has expired or is invalid"));
    auto user = m_store.userById(code->userId);
    if (!user)
        return authError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    if (code->type == QLatin1String("email_change")) {
        // updateUser() made this test before mailing, but someone else may have taken the address
        // since. It has to be repeated before the address moves over.
        if (m_store.userByEmail(code->email))
            return authError(422, QStringLiteral("email_exists"), QStringLiteral("A user with this email address has already been registered"));
        user->email = code->email;
        user->newEmail.clear();
        // A guest who confirms an address becomes a full user under the same id, so what is stored
        // under that id stays theirs.
        if (user->isAnonymous) {
            user->isAnonymous = false;
            if (!user->providers.contains(QStringLiteral("email")))
                user->providers << QStringLiteral("email");
        }
    }
    // A changed address is confirmed by this very code, so the time is set anew. Otherwise the
    // first confirmation time is kept.
    if (user->emailConfirmedAt.isEmpty() || code->type == QLatin1String("email_change"))
        user->emailConfirmedAt = m_context->clock.timestamp();
    m_store.saveUser(*user);
    return HttpReply::json(200, m_store.createSession(*user, QStringLiteral("otp")));
}

HttpReply AuthService::verifyLink(const HttpRequest &request)
{
    // The link form of a code: on success, redirect with an authorisation code (PKCE) or the session in the
    // fragment; on failure, redirect with the error in the fragment.
    const QString redirectTo = request.queryValue(QStringLiteral("redirect_to"));
    // Strict parsing makes a malformed address invalid instead of repairing it. The address is
    // checked before the token is consumed, so a link with a refused address does not use up its
    // code.
    const QUrl target(redirectTo, QUrl::StrictMode);
    if (redirectTo.isEmpty())
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("redirect_to is required"));
    if (!allowedRedirect(target, m_context->options.siteOrigins))
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("redirect_to is not an allowed address"));
    const QString type = request.queryValue(QStringLiteral("type"));
    const QStringList types = type == QLatin1String("email_change") ? QStringList{type}
                                                                     : QStringList{QStringLiteral("signup"), QStringLiteral("magiclink")};
    const qint64 now = m_context->clock.nowSeconds();
    // A limited request gets a plain 429 and no redirect, and its token stays unused.
    if (const qint64 wait = m_attempts.hashWait(now))
        return tooManyRequests(wait);
    const auto code = m_store.consumeTokenHash(request.queryValue(QStringLiteral("token")), types);
    if (!code)
        m_attempts.wrongHash(now);
    QUrl location = target;
    if (!code) {
        location.setFragment(QStringLiteral("error=access_denied&error_code=otp_expired&error_description=Email+link+is+invalid+or+has+expired"));
        return HttpReply::empty(303).withHeader("Location", location.toEncoded());
    }
    auto user = m_store.userById(code->userId);
    if (!user)
        return authError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    if (user->emailConfirmedAt.isEmpty()) {
        user->emailConfirmedAt = m_context->clock.timestamp();
        m_store.saveUser(*user);
    }
    // A challenge stored with the mailed code means the client began a PKCE flow. The address then
    // carries a short flow code that is of use only with the matching verifier, which pkceGrant()
    // asks for, and no tokens.
    if (!code->codeChallenge.isEmpty()) {
        // Starting from the target's own query keeps the parameters it already had.
        QUrlQuery query(location);
        query.addQueryItem(QStringLiteral("code"), m_store.createFlowCode(user->id, code->codeChallenge, code->codeChallengeMethod));
        location.setQuery(query);
    } else {
        const QJsonObject session = m_store.createSession(*user, QStringLiteral("otp"));
        // Browsers do not send the fragment to the server, so the tokens stay out of the request
        // for the target page.
        QUrlQuery fragment;
        // The values go through QVariant because QJsonValue::toString() gives an empty string for
        // a number, which would lose one such as expires_in.
        for (const char *key : {"access_token", "refresh_token", "expires_in", "expires_at", "token_type"})
            fragment.addQueryItem(QLatin1String(key), session.value(QLatin1String(key)).toVariant().toString());
        fragment.addQueryItem(QStringLiteral("type"), type);
        location.setFragment(fragment.toString(QUrl::FullyEncoded));
    }
    // A 303 makes the browser fetch the target with GET.
    return HttpReply::empty(303).withHeader("Location", location.toEncoded());
}

// The grant type is read from the query, while the grant's own fields come from the JSON body.
HttpReply AuthService::token(const HttpRequest &request, const QJsonObject &body)
{
    const QString grant = request.queryValue(QStringLiteral("grant_type"));
    if (grant == QLatin1String("refresh_token"))
        return refreshGrant(body);
    if (grant == QLatin1String("pkce"))
        return pkceGrant(body);
    if (grant == QLatin1String("id_token"))
        return idTokenGrant(request, body);
    return authError(400, QStringLiteral("validation_failed"), QStringLiteral("unsupported_grant_type"));
}

HttpReply AuthService::refreshGrant(const QJsonObject &body)
{
    const QString token = text(body, "refresh_token");
    if (token.isEmpty())
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("refresh_token required"));
    // The store reports its outcome here. A used token and an unknown one get separate error
    // codes, and the session is sent only when it is neither.
    AuthStore::RefreshResult result = AuthStore::RefreshResult::NotFound;
    const QJsonObject session = m_store.refresh(token, &result);
    if (result == AuthStore::RefreshResult::AlreadyUsed)
        return authError(400, QStringLiteral("refresh_token_already_used"), QStringLiteral("Invalid Refresh Token: Already Used"));
    if (result == AuthStore::RefreshResult::NotFound)
        return authError(400, QStringLiteral("refresh_token_not_found"), QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    return HttpReply::json(200, session);
}

HttpReply AuthService::pkceGrant(const QJsonObject &body)
{
    const QString authCode = text(body, "auth_code");
    const QString verifier = text(body, "code_verifier");
    if (authCode.isEmpty() || verifier.isEmpty())
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("invalid request: both auth code and code verifier should be non-empty"));
    bool badVerifier = false;
    const auto userId = m_store.consumeFlowCode(authCode, verifier, &badVerifier);
    // Tested before the missing user id, so that a wrong verifier is answered with 403 and not
    // with the 404 of an unknown flow code.
    if (badVerifier)
        return authError(403, QStringLiteral("bad_code_verifier"), QStringLiteral("code challenge does not match previously saved code verifier"));
    if (!userId)
        return authError(404, QStringLiteral("flow_state_not_found"), QStringLiteral("invalid flow state, no valid flow state found"));
    const auto user = m_store.userById(*userId);
    if (!user)
        return authError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    return HttpReply::json(200, m_store.createSession(*user, QStringLiteral("otp")));
}

// Signs in with a provider's ID token, or, with link_identity set, adds that identity to the user
// who is already signed in. The user is known by the token's subject, which m_store ties to a user
// id.
HttpReply AuthService::idTokenGrant(const HttpRequest &request, const QJsonObject &body)
{
    const QString provider = text(body, "provider");
    if (provider != QLatin1String("google"))
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Custom OIDC provider \"%1\" not allowed").arg(provider));
    IdTokenVerifier verifier(m_context->options.dataDir);
    QString reason;
    const auto identity = verifier.verify(text(body, "id_token").toUtf8(), m_context->clock.nowSeconds(), &reason);
    // The verifier's reason is passed on in the message, so the client can see why the token was
    // refused.
    if (!identity)
        return authError(400, QStringLiteral("bad_oauth_callback"), QStringLiteral("Bad ID token: %1").arg(reason));
    const auto existing = m_store.userIdForIdentity(provider, identity->subject);

    // Linking needs both proofs: the ID token in the body and a valid Bearer session in the
    // header.
    if (body.value(QStringLiteral("link_identity")).toBool()) {
        HttpReply error;
        Caller caller;
        auto user = requireUser(request, &error, &caller);
        if (!user)
            return error;
        // An identity belongs to one user. Linking it again to the same user is no error: the link
        // below is then skipped and the rest runs as usual.
        if (existing && *existing != user->id)
            return authError(422, QStringLiteral("identity_already_exists"), QStringLiteral("Identity is already linked to another user"));
        if (!identity->email.isEmpty() && m_store.userByEmail(identity->email)
            && m_store.userByEmail(identity->email)->id != user->id)
            return authError(422, QStringLiteral("email_exists"), QStringLiteral("A user with this email address has already been registered"));
        if (!existing)
            m_store.linkIdentity(user->id, provider, identity->subject, identity->email);
        // An address the user already has is kept; the identity's address only fills an empty one.
        if (user->email.isEmpty())
            user->email = identity->email.toLower();
        if (user->emailConfirmedAt.isEmpty() && identity->emailVerified)
            user->emailConfirmedAt = m_context->clock.timestamp();
        user->isAnonymous = false;
        if (!user->providers.contains(provider))
            user->providers << provider;
        m_store.saveUser(*user);
        // The caller's session is ended because the reply carries a new one, made after the user's
        // guest mark and providers were updated. The scope "local" is the one logout() also
        // offers.
        m_store.endSessions(user->id, caller.sessionId, QStringLiteral("local"));
        return HttpReply::json(200, m_store.createSession(*user, QStringLiteral("oauth")));
    }

    std::optional<AuthUser> user;
    if (existing)
        user = m_store.userById(*existing);
    if (!user && !identity->email.isEmpty())
        user = m_store.userByEmail(identity->email);
    if (!user)
        user = m_store.createUser(identity->email, false, provider);
    // Once the subject is linked, the next sign-in finds the user by it, even if the address at
    // the provider has changed by then.
    if (!existing)
        m_store.linkIdentity(user->id, provider, identity->subject, identity->email);
    if (!user->providers.contains(provider))
        user->providers << provider;
    if (user->emailConfirmedAt.isEmpty() && identity->emailVerified)
        user->emailConfirmedAt = m_context->clock.timestamp();
    m_store.saveUser(*user);
    return HttpReply::json(200, m_store.createSession(*user, QStringLiteral("oauth")));
}

// Finds the user behind the Bearer token. Without a user, *error holds the reply to send; on
// success it is left alone and *callerOut, when given, is filled. A missing token gives 401, and a
// token that is refused gives 403.
std::optional<AuthUser> AuthService::requireUser(const HttpRequest &request, HttpReply *error, Caller *callerOut)
{
    if (bearerToken(request).isEmpty()) {
        *error = authError(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a valid Bearer token"));
        return std::nullopt;
    }
    CallerError callerError = CallerError::None;
    const Caller caller = m_context->keys.resolve(request, m_context->clock.nowSeconds(), &callerError);
    // An expired token has a message of its own, so a client can tell that case from a broken
    // token.
    if (callerError == CallerError::ExpiredToken) {
        *error = authError(403, QStringLiteral("bad_jwt"),
                           QStringLiteral("invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired"));
        return std::nullopt;
    }
    if (callerError != CallerError::None || !caller.isUser()) {
        *error = authError(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid JWT: unable to parse or verify signature"));
        return std::nullopt;
    }
    // A signed token stays valid until it expires, even after its session has ended. This lookup
    // is what makes logout() take effect at once.
    if (!m_store.sessionExists(caller.sessionId)) {
        *error = authError(403, QStringLiteral("session_not_found"), QStringLiteral("Session from session_id claim in JWT does not exist"));
        return std::nullopt;
    }
    auto user = m_store.userById(caller.userId);
    if (!user) {
        *error = authError(403, QStringLiteral("user_not_found"), QStringLiteral("User from sub claim in JWT does not exist"));
        return std::nullopt;
    }
    if (callerOut)
        *callerOut = caller;
    return user;
}

HttpReply AuthService::getUser(const HttpRequest &request)
{
    HttpReply error;
    const auto user = requireUser(request, &error);
    return user ? HttpReply::json(200, m_store.userJson(*user)) : error;
}

HttpReply AuthService::updateUser(const HttpRequest &request, const QJsonObject &body)
{
    HttpReply error;
    auto user = requireUser(request, &error);
    if (!user)
        return error;
    if (body.contains(QStringLiteral("data"))) {
        // The new data is merged key by key at the top level. {"name":"A","lang":"my"} with
        // {"lang":"en"} becomes {"name":"A","lang":"en"}; a nested object is replaced whole. Keys
        // that are not sent stay as they are.
        QJsonObject metadata = user->userMetadata;
        const QJsonObject data = body.value(QStringLiteral("data")).toObject();
        for (auto it = data.begin(); it != data.end(); ++it)
            metadata.insert(it.key(), it.value());
        user->userMetadata = metadata;
    }
    const QString email = text(body, "email").toLower();
    // Sending the present address again is no change and mails nothing. A new one is only noted in
    // newEmail here; the user's address moves over in verify(), once the mailed code comes back.
    if (!email.isEmpty() && email != user->email) {
        if (!validEmail(email))
            return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Unable to validate email address: invalid format"));
        if (m_store.userByEmail(email))
            return authError(422, QStringLiteral("email_exists"), QStringLiteral("A user with this email address has already been registered"));
        // A refusal leaves before saveUser(), so metadata sent in the same request is not saved
        // either.
        if (auto refused = mailCode(request, email, QStringLiteral("email_change"), user->id, text(body, "code_challenge"),
                                    text(body, "code_challenge_method")))
            return *refused;
        user->newEmail = email;
    }
    m_store.saveUser(*user);
    // The user is read back from the store, so the reply shows what was saved.
    return HttpReply::json(200, m_store.userJson(*m_store.userById(user->id)));
}

// Mails a sign-up or e-mail change code again. Where there is nothing to send, the reply is the
// same empty 200 as for a mailed code.
HttpReply AuthService::resend(const HttpRequest &request, const QJsonObject &body)
{
    const QString type = text(body, "type");
    const QString email = text(body, "email").toLower();
    if (type != QLatin1String("signup") && type != QLatin1String("email_change"))
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Missing one of these types: signup, email_change"));
    if (type == QLatin1String("signup")) {
        const auto user = m_store.userByEmail(email);
        // An unknown address and one already confirmed need no sign-up code.
        if (!user || !user->emailConfirmedAt.isEmpty())
            return HttpReply::json(200, QJsonObject{});
        if (auto refused = mailCode(request, email, type, user->id, text(body, "code_challenge"), text(body, "code_challenge_method")))
            return *refused;
        return HttpReply::json(200, QJsonObject{});
    }
    // An e-mail change code goes again to the address the user asked for, and only to that one.
    const auto last = m_store.latestCode(email, {type});
    if (!last)
        return HttpReply::json(200, QJsonObject{});
    const auto user = m_store.userById(last->userId);
    // If the user has since asked for another address, the older one no longer matches newEmail
    // and gets no more codes.
    if (!user || user->newEmail != email)
        return HttpReply::json(200, QJsonObject{});
    if (auto refused = mailCode(request, email, type, user->id, text(body, "code_challenge"), text(body, "code_challenge_method")))
        return *refused;
    return HttpReply::json(200, QJsonObject{});
}

HttpReply AuthService::logout(const HttpRequest &request)
{
    HttpReply error;
    Caller caller;
    const auto user = requireUser(request, &error, &caller);
    if (!user)
        return error;
    // Without a scope the logout is global. An unknown scope is refused here, before the store is
    // asked to end sessions.
    QString scope = request.queryValue(QStringLiteral("scope"));
    if (scope.isEmpty())
        scope = QStringLiteral("global");
    if (scope != QLatin1String("global") && scope != QLatin1String("local") && scope != QLatin1String("others"))
        return authError(400, QStringLiteral("validation_failed"), QStringLiteral("Unsupported logout scope"));
    m_store.endSessions(user->id, caller.sessionId, scope);
    return HttpReply::empty(204);
}

// Makes guest users only; a body with an e-mail address or a phone number is refused. The limits
// are tested first, so a refused request leaves no user behind.
HttpReply AuthService::signup(const HttpRequest &request, const QJsonObject &body)
{
    if (!text(body, "email").isEmpty() || !text(body, "phone").isEmpty())
        return authError(400, QStringLiteral("email_provider_disabled"), QStringLiteral("Email signups with a password are disabled"));
    const qint64 now = m_context->clock.nowSeconds();
    const QString client = request.clientAddress.toString();
    // Both limits are asked before either is counted, so a request stopped by one does not use up
    // the other. The longer wait is the one reported.
    if (const qint64 wait = std::max(m_guestSignUpsPerClient.wait(client, now), m_guestSignUps.wait(now)))
        return tooManyRequests(wait);
    m_guestSignUpsPerClient.count(client, now);
    m_guestSignUps.count(now);
    AuthUser user = m_store.createUser(QString(), true, QStringLiteral("anonymous"));
    // Sent data becomes the guest's metadata; a missing or non-object value gives empty metadata.
    // It is saved before the session is made, which uses the user as read back from the store.
    user.userMetadata = body.value(QStringLiteral("data")).toObject();
    m_store.saveUser(user);
    return HttpReply::json(200, m_store.createSession(*m_store.userById(user.id), QStringLiteral("anonymous")));
}

} // namespace corvella::backend
