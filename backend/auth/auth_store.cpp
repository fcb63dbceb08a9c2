/*
 * Keeps the state of sign-in in SQL tables reached through m_context->db: users, their linked
 * identities, mailed codes, PKCE flow codes, sessions and refresh tokens. A sign-in usually starts
 * with a code that is issued and later consumed, or with a linked identity, which leads to a user
 * row, and createSession() then turns that user into a signed access token plus a refresh token.
 * From there refresh() swaps one refresh token for the next within the same session, until
 * endSessions() deletes the rows. Times come from m_context->clock, so expiry checks compare
 * values from one source. E-mail addresses are lowercased before user and code lookups, which
 * therefore ignore case.
 */
#include "auth/auth_store.h"

#include "core/jwt.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

namespace corvella::backend {
namespace {

// Users, identities, sessions and flow codes share this random UUID form, written without braces.
// Refresh tokens come from randomToken() instead.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Reads columns by position, so the query must select kUserColumns in its exact order and already
// stand on a row. SQL NULL turns into an empty string, which the rest of the code takes to mean
// "not set".
AuthUser userFrom(QSqlQuery &query)
{
    AuthUser user;
    user.id = query.value(0).toString();
    user.email = query.value(1).toString();
    user.newEmail = query.value(2).toString();
    user.isAnonymous = query.value(3).toBool();
    user.createdAt = query.value(4).toString();
    user.updatedAt = query.value(5).toString();
    user.emailConfirmedAt = query.value(6).toString();
    user.lastSignInAt = query.value(7).toString();
    // Text that does not parse as JSON gives an empty object here, and an empty provider list
    // below, rather than an error.
    user.userMetadata = QJsonDocument::fromJson(query.value(8).toByteArray()).object();
    for (const QJsonValue &provider : QJsonDocument::fromJson(query.value(9).toByteArray()).array())
        user.providers << provider.toString();
    return user;
}

// The order is shared by three places: the indexes in userFrom(), the SELECTs, and the INSERT in
// createUser(), which binds ten values in this sequence. A new column has to be added to all of
// them together.
const QString kUserColumns = QStringLiteral(
    "id, email, new_email, is_anonymous, created_at, updated_at, email_confirmed_at, last_sign_in_at, user_metadata, providers");

// Depends on the order of kCodeColumns in the same way. The token hash and the used flag are not
// part of the result, so a caller cannot tell from a OneTimeCode whether it was already spent.
OneTimeCode codeFrom(QSqlQuery &query)
{
    OneTimeCode code;
    code.id = query.value(0).toLongLong();
    code.email = query.value(1).toString();
    code.code = query.value(2).toString();
    code.type = query.value(3).toString();
    code.userId = query.value(4).toString();
    code.sentAtSeconds = query.value(5).toLongLong();
    code.expiresAtSeconds = query.value(6).toLongLong();
    code.codeChallenge = query.value(7).toString();
    code.codeChallengeMethod = query.value(8).toString();
    return code;
}

const QString kCodeColumns = QStringLiteral(
    "id, email, code, type, user_id, sent_at_s, expires_at_s, code_challenge, code_challenge_method");

// Builds the inside of an IN (...) list, so three types give "?,?,?". The types themselves are
// bound as values, and callers append them last because the IN list holds the last placeholders of
// their statements.
QString typePlaceholders(const QStringList &types)
{
    return QStringList(types.size(), QStringLiteral("?")).join(QLatin1Char(','));
}

// Stores an empty text as a typed SQL NULL. Guests without an address thus have a NULL email,
// which "email = ?" does not match, so userByEmail() cannot find one guest by another's missing
// address.
QVariant nullable(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

std::optional<AuthUser> AuthStore::userById(const QString &id)
{
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT %1 FROM auth_users WHERE id = ?").arg(kUserColumns), {id});
    if (!query.next())
        return std::nullopt;
    return userFrom(query);
}

// Works without LOWER() in the SQL because createUser() stores the address in lower case.
// saveUser() writes the address as given, so code that changes it must lowercase it first or this
// lookup will miss the user.
std::optional<AuthUser> AuthStore::userByEmail(const QString &email)
{
    QSqlQuery query =
        m_context->db.exec(QStringLiteral("SELECT %1 FROM auth_users WHERE email = ?").arg(kUserColumns), {email.toLower()});
    if (!query.next())
        return std::nullopt;
    return userFrom(query);
}

// Inserts the row with no confirmation or sign-in time and empty metadata; an empty provider
// leaves the provider list empty. It does not check for an existing user with the address, so look
// that up first.
AuthUser AuthStore::createUser(const QString &email, bool anonymous, const QString &provider)
{
    AuthUser user;
    user.id = newId();
    user.email = email.toLower();
    user.isAnonymous = anonymous;
    user.createdAt = m_context->clock.timestamp();
    user.updatedAt = user.createdAt;
    if (!provider.isEmpty())
        user.providers << provider;
    m_context->db.exec(QStringLiteral("INSERT INTO auth_users (%1) VALUES (?,?,?,?,?,?,?,?,?,?)").arg(kUserColumns),
                       {user.id, nullable(user.email), QVariant(QMetaType::fromType<QString>()), anonymous ? 1 : 0,
                        user.createdAt, user.updatedAt, QVariant(QMetaType::fromType<QString>()),
                        QVariant(QMetaType::fromType<QString>()), QStringLiteral("{}"),
                        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(user.providers)).toJson(QJsonDocument::Compact))});
    // Hooks run after the INSERT, so they can already read the user's row. Changes they make to it
    // do not show in the returned AuthUser, which was filled in before.
    for (const auto &hook : m_context->userCreated)
        hook(*m_context, user.id, user.email);
    return user;
}

// Writes the whole record apart from id and created_at, so pass a freshly loaded user: an old copy
// would put back outdated values. updated_at is taken from the clock, not from the struct, and the
// caller's copy keeps its earlier value. An unknown id matches no row and changes nothing.
void AuthStore::saveUser(const AuthUser &user)
{
    m_context->db.exec(QStringLiteral("UPDATE auth_users SET email = ?, new_email = ?, is_anonymous = ?, updated_at = ?, "
                                      "email_confirmed_at = ?, last_sign_in_at = ?, user_metadata = ?, providers = ? WHERE id = ?"),
                       {nullable(user.email), nullable(user.newEmail), user.isAnonymous ? 1 : 0, m_context->clock.timestamp(),
                        nullable(user.emailConfirmedAt), nullable(user.lastSignInAt),
                        QString::fromUtf8(QJsonDocument(user.userMetadata).toJson(QJsonDocument::Compact)),
                        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(user.providers)).toJson(QJsonDocument::Compact)),
                        user.id});
}

// Builds the user object sent to clients, reading the identities from their own table on each
// call. sessionFor() also takes the token's app_metadata from it, so reply and token agree.
QJsonObject AuthStore::userJson(const AuthUser &user)
{
    QJsonArray identities;
    QSqlQuery query = m_context->db.exec(
        QStringLiteral("SELECT id, provider, provider_id, email, created_at FROM auth_identities WHERE user_id = ?"), {user.id});
    while (query.next()) {
        // "identity_id" is the key of our own row, while "id" and "sub" both carry the provider's
        // identifier for the person.
        identities.append(QJsonObject{{"identity_id", query.value(0).toString()},
                                      {"id", query.value(2).toString()},
                                      {"user_id", user.id},
                                      {"provider", query.value(1).toString()},
                                      {"identity_data", QJsonObject{{"sub", query.value(2).toString()},
                                                                    {"email", query.value(3).toString()}}},
                                      {"created_at", query.value(4).toString()}});
    }
    // Guests get the same "authenticated" role as other users, and "is_anonymous" tells them
    // apart. The main provider is the first in the list; with an empty list it is "email" for a
    // normal user and empty for a guest.
    QJsonObject json{{"id", user.id},
                     {"aud", "authenticated"},
                     {"role", "authenticated"},
                     {"email", user.email},
                     {"phone", ""},
                     {"app_metadata", QJsonObject{{"provider", user.providers.value(0, user.isAnonymous ? QString() : QStringLiteral("email"))},
                                                  {"providers", QJsonArray::fromStringList(user.providers)}}},
                     {"user_metadata", user.userMetadata},
                     {"identities", identities},
                     {"created_at", user.createdAt},
                     {"updated_at", user.updatedAt},
                     {"is_anonymous", user.isAnonymous}};
    // The optional fields are left out when unset, so a client sees a missing key instead of an
    // empty date. One stored time fills both confirmation keys.
    if (!user.emailConfirmedAt.isEmpty()) {
        json.insert(QStringLiteral("email_confirmed_at"), user.emailConfirmedAt);
        json.insert(QStringLiteral("confirmed_at"), user.emailConfirmedAt);
    }
    if (!user.lastSignInAt.isEmpty())
        json.insert(QStringLiteral("last_sign_in_at"), user.lastSignInAt);
    if (!user.newEmail.isEmpty())
        json.insert(QStringLiteral("new_email"), user.newEmail);
    return json;
}

// The subject is matched together with its provider, since two providers may use the same subject
// for different people.
std::optional<QString> AuthStore::userIdForIdentity(const QString &provider, const QString &subject)
{
    QSqlQuery query = m_context->db.exec(
        QStringLiteral("SELECT user_id FROM auth_identities WHERE provider = ? AND provider_id = ?"), {provider, subject});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

// Adds the link without looking for an existing one; userIdForIdentity() tells beforehand whether
// the pair is taken. The user's provider list is a separate column that this does not touch.
void AuthStore::linkIdentity(const QString &userId, const QString &provider, const QString &subject, const QString &email)
{
    m_context->db.exec(QStringLiteral("INSERT INTO auth_identities (id, user_id, provider, provider_id, email, created_at) "
                                      "VALUES (?,?,?,?,?,?)"),
                       {newId(), userId, provider, subject, email, m_context->clock.timestamp()});
}

// Stores a new code with its expiry and hash, and returns it so that the caller can mail it. The
// challenge is kept with the code, so a later consume hands it back to continue a PKCE sign-in.
OneTimeCode AuthStore::issueCode(const QString &email, const QString &type, const QString &userId, const QString &challenge,
                                 const QString &challengeMethod)
{
    OneTimeCode code;
    code.email = email.toLower();
    // bounded(1000000) gives 0 to 999999, and the padding keeps six digits: 42 becomes "000042".
    // The code must stay text, as a number would lose the leading zeros that consumeCode()
    // compares.
    code.code = QString::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(6, QLatin1Char('0'));
    code.type = type;
    code.userId = userId;
    code.sentAtSeconds = m_context->clock.nowSeconds();
    code.expiresAtSeconds = code.sentAtSeconds + m_context->options.otpValiditySeconds;
    code.codeChallenge = challenge;
    code.codeChallengeMethod = challengeMethod;
    // A new code replaces the address's earlier ones of the same kind.
    const bool change = type == QLatin1String("email_change");
    // Runs before the INSERT, otherwise it would spend the new code too. "signup" and "magiclink"
    // codes replace each other, while an address change under way keeps its own code when a
    // sign-in code is requested.
    m_context->db.exec(change ? QStringLiteral("UPDATE auth_codes SET used = 1 WHERE email = ? AND type = 'email_change'")
                              : QStringLiteral("UPDATE auth_codes SET used = 1 WHERE email = ? AND type IN ('signup', 'magiclink')"),
                       {code.email});
    m_context->db.exec(QStringLiteral("INSERT INTO auth_codes (email, code, type, user_id, sent_at_s, expires_at_s, code_challenge, "
                                      "code_challenge_method, token_hash, used) VALUES (?,?,?,?,?,?,?,?,?,0)"),
                       {code.email, code.code, type, userId, code.sentAtSeconds, code.expiresAtSeconds, challenge,
                        challengeMethod, tokenHash(code.email, code.code)});
    return code;
}

// Returns the newest code by row id, even if it is used or expired. That suits questions about
// when a code was last sent, but the result is no proof that the code still works.
std::optional<OneTimeCode> AuthStore::latestCode(const QString &email, const QStringList &types)
{
    QVariantList values{email.toLower()};
    for (const QString &type : types)
        values << type;
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT %1 FROM auth_codes WHERE email = ? AND type IN (%2) "
                                                        "ORDER BY id DESC LIMIT 1")
                                             .arg(kCodeColumns, typePlaceholders(types)),
                                         values);
    if (!query.next())
        return std::nullopt;
    return codeFrom(query);
}

// Address, code and type must match a row that is unused and unexpired. The expiry test is strict:
// a code sent at 1000 with 600 seconds of validity works at 1599 and fails at 1600.
std::optional<OneTimeCode> AuthStore::consumeCode(const QString &email, const QString &code, const QStringList &types)
{
    QVariantList values{email.toLower(), code, m_context->clock.nowSeconds()};
    for (const QString &type : types)
        values << type;
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT %1 FROM auth_codes WHERE email = ? AND code = ? AND used = 0 "
                                                        "AND expires_at_s > ? AND type IN (%2) ORDER BY id DESC LIMIT 1")
                                             .arg(kCodeColumns, typePlaceholders(types)),
                                         values);
    if (!query.next())
        return std::nullopt;
    OneTimeCode found = codeFrom(query);
    // Spends by address and type rather than by row id, so other codes of the same type go as
    // well. Codes of a different type stay usable; spendCodes() covers every type.
    m_context->db.exec(QStringLiteral("UPDATE auth_codes SET used = 1 WHERE email = ? AND type = ?"), {found.email, found.type});
    return found;
}

// Counterpart of consumeCode() for links: the hash already covers address and code, so neither has
// to be passed. Both share the used flag, so typing the code spends the link and the other way
// round.
std::optional<OneTimeCode> AuthStore::consumeTokenHash(const QString &hash, const QStringList &types)
{
    QVariantList values{hash, m_context->clock.nowSeconds()};
    for (const QString &type : types)
        values << type;
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT %1 FROM auth_codes WHERE token_hash = ? AND used = 0 "
                                                        "AND expires_at_s > ? AND type IN (%2) ORDER BY id DESC LIMIT 1")
                                             .arg(kCodeColumns, typePlaceholders(types)),
                                         values);
    if (!query.next())
        return std::nullopt;
    OneTimeCode found = codeFrom(query);
    m_context->db.exec(QStringLiteral("UPDATE auth_codes SET used = 1 WHERE email = ? AND type = ?"), {found.email, found.type});
    return found;
}

void AuthStore::spendCodes(const QString &email)
{
    m_context->db.exec(QStringLiteral("UPDATE auth_codes SET used = 1 WHERE email = ?"), {email.toLower()});
}

// The address is lowercased before hashing, so the result does not depend on how it was typed.
// issueCode() stores this value and consumeTokenHash() compares it as text, so changing the recipe
// stops links already mailed from working.
QString AuthStore::tokenHash(const QString &email, const QString &code)
{
    return QString::fromLatin1(QCryptographicHash::hash((email.toLower() + code).toUtf8(), QCryptographicHash::Sha224).toHex());
}

// The user must already have a row, because the final lookup is dereferenced without a check. The
// method is stored with the session so that tokens made by later refreshes still report how the
// person signed in.
QJsonObject AuthStore::createSession(const AuthUser &user, const QString &method)
{
    const QString sessionId = newId();
    m_context->db.exec(QStringLiteral("INSERT INTO auth_sessions (id, user_id, created_at, amr) VALUES (?,?,?,?)"),
                       {sessionId, user.id, m_context->clock.timestamp(), method});
    const QString refreshToken = QString::fromLatin1(randomToken(24));
    m_context->db.exec(QStringLiteral("INSERT INTO auth_refresh_tokens (token, session_id, user_id, revoked, created_at_s) "
                                      "VALUES (?,?,?,0,?)"),
                       {refreshToken, sessionId, user.id, m_context->clock.nowSeconds()});
    AuthUser signedIn = user;
    signedIn.lastSignInAt = m_context->clock.timestamp();
    // Saves the sign-in time before the hooks run, so they see it in the row.
    saveUser(signedIn);
    for (const auto &hook : m_context->userSignedIn)
        hook(*m_context, user.id);
    // Loads the user again so that the reply carries the new updated_at and anything the hooks
    // changed, instead of the caller's older copy.
    return sessionFor(*userById(user.id), sessionId, refreshToken);
}

// Shared by first sign-in and refresh. It writes nothing: the session row and the refresh token
// must be stored beforehand.
QJsonObject AuthStore::sessionFor(const AuthUser &user, const QString &sessionId, const QString &refreshToken)
{
    const qint64 now = m_context->clock.nowSeconds();
    const qint64 expiresAt = now + m_context->options.accessTokenSeconds;
    // Fallback for when the session row is not found; otherwise the stored method replaces it.
    QString method = QStringLiteral("otp");
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT amr FROM auth_sessions WHERE id = ?"), {sessionId});
    if (query.next())
        method = query.value(0).toString();
    const QJsonObject userJsonValue = userJson(user);
    // The token's "exp" and the reply's "expires_at" are the same number, so client and server
    // agree on the end. With a lifetime of 3600 seconds, a token made at 1000 has 4600 in both.
    const QJsonObject claims{{"aud", "authenticated"},
                             {"exp", expiresAt},
                             {"iat", now},
                             {"iss", "corvella-backend/auth/v1"},
                             {"sub", user.id},
                             {"email", user.email},
                             {"phone", ""},
                             {"app_metadata", userJsonValue.value(QStringLiteral("app_metadata"))},
                             {"user_metadata", user.userMetadata},
                             {"role", "authenticated"},
                             {"aal", "aal1"},
                             {"amr", QJsonArray{QJsonObject{{"method", method}, {"timestamp", now}}}},
                             {"session_id", sessionId},
                             {"is_anonymous", user.isAnonymous}};
    return QJsonObject{{"access_token", QString::fromLatin1(signJwt(claims, m_context->keys.secret()))},
                       {"token_type", "bearer"},
                       {"expires_in", m_context->options.accessTokenSeconds},
                       {"expires_at", expiresAt},
                       {"refresh_token", refreshToken},
                       {"user", userJsonValue}};
}

// endSessions() deletes rows instead of flagging them, so a missing row means that the session has
// ended.
bool AuthStore::sessionExists(const QString &sessionId)
{
    return m_context->db.exec(QStringLiteral("SELECT 1 FROM auth_sessions WHERE id = ?"), {sessionId}).next();
}

// Swaps a refresh token for a new one in the same session. On failure the object is empty and
// *result says why, so check *result first; the pointer must not be null.
QJsonObject AuthStore::refresh(const QString &refreshToken, RefreshResult *result)
{
    QSqlQuery query = m_context->db.exec(
        QStringLiteral("SELECT session_id, user_id, revoked FROM auth_refresh_tokens WHERE token = ?"), {refreshToken});
    if (!query.next()) {
        *result = RefreshResult::NotFound;
        return {};
    }
    const QString sessionId = query.value(0).toString();
    const QString userId = query.value(1).toString();
    // Used tokens stay in the table as revoked so that this case can be told from an unknown
    // token. Say A was swapped for B: sending A again gives AlreadyUsed and deletes the rows of
    // both, after which B gives NotFound.
    if (query.value(2).toBool()) {
        // A rotated token used again means it leaked: end the whole session.
        endSessions(userId, sessionId, QStringLiteral("local"));
        *result = RefreshResult::AlreadyUsed;
        return {};
    }
    const auto user = userById(userId);
    // Checked before the token is revoked, so a missing user or session leaves the token row
    // unchanged.
    if (!user || !sessionExists(sessionId)) {
        *result = RefreshResult::NotFound;
        return {};
    }
    m_context->db.exec(QStringLiteral("UPDATE auth_refresh_tokens SET revoked = 1 WHERE token = ?"), {refreshToken});
    const QString next = QString::fromLatin1(randomToken(24));
    // "parent" records which token this one replaced, so the chain of a session can be followed.
    m_context->db.exec(QStringLiteral("INSERT INTO auth_refresh_tokens (token, session_id, user_id, revoked, created_at_s, parent) "
                                      "VALUES (?,?,?,0,?,?)"),
                       {next, sessionId, userId, m_context->clock.nowSeconds(), refreshToken});
    *result = RefreshResult::Ok;
    return sessionFor(*user, sessionId, next);
}

// "global" ends the user's sessions everywhere, "others" spares the given one, and any other
// scope, such as "local", ends just the given one. The user id is part of each condition, so a
// session id belonging to someone else matches nothing.
void AuthStore::endSessions(const QString &userId, const QString &sessionId, const QString &scope)
{
    QString where;
    QVariantList values{userId};
    if (scope == QLatin1String("global")) {
        where = QStringLiteral("user_id = ?");
    } else if (scope == QLatin1String("others")) {
        where = QStringLiteral("user_id = ? AND %1 <> ?");
        values << sessionId;
    } else {
        where = QStringLiteral("user_id = ? AND %1 = ?");
        values << sessionId;
    }
    // Both tables use the same condition, but the session's key is called session_id in one and id
    // in the other, which is what %1 stands for.
    m_context->db.exec(QStringLiteral("DELETE FROM auth_refresh_tokens WHERE ") + where.arg(QStringLiteral("session_id")), values);
    m_context->db.exec(QStringLiteral("DELETE FROM auth_sessions WHERE ") + where.arg(QStringLiteral("id")), values);
}

// The method is lowercased here because consumeFlowCode() compares it with "plain" exactly.
QString AuthStore::createFlowCode(const QString &userId, const QString &challenge, const QString &method)
{
    const QString code = newId();
    m_context->db.exec(QStringLiteral("INSERT INTO auth_flow_state (auth_code, user_id, code_challenge, method, created_at_s, used) "
                                      "VALUES (?,?,?,?,?,0)"),
                       {code, userId, challenge, method.toLower(), m_context->clock.nowSeconds()});
    return code;
}

// Gives the user id when the verifier fits the stored challenge. An empty result with *badVerifier
// false means the code is unknown, used or too old; true means the code was found but the verifier
// did not fit.
std::optional<QString> AuthStore::consumeFlowCode(const QString &authCode, const QString &verifier, bool *badVerifier)
{
    *badVerifier = false;
    QSqlQuery query = m_context->db.exec(QStringLiteral("SELECT user_id, code_challenge, method, created_at_s FROM auth_flow_state "
                                                        "WHERE auth_code = ? AND used = 0"),
                                         {authCode});
    // A flow code lasts 300 seconds, the last one included: created at 1000, it is accepted at
    // 1300 and refused at 1301.
    if (!query.next() || query.value(3).toLongLong() + 300 < m_context->clock.nowSeconds())
        return std::nullopt;
    const QString challenge = query.value(1).toString();
    const QString method = query.value(2).toString();
    // With "plain" the verifier is the challenge itself. Any other stored method is handled as
    // S256, where the challenge is the base64url form of the verifier's SHA-256 hash.
    const QString expected = method == QLatin1String("plain")
                                 ? verifier
                                 : QString::fromLatin1(base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)));
    if (expected != challenge) {
        *badVerifier = true;
        return std::nullopt;
    }
    const QString userId = query.value(0).toString();
    m_context->db.exec(QStringLiteral("UPDATE auth_flow_state SET used = 1 WHERE auth_code = ?"), {authCode});
    return userId;
}

} // namespace corvella::backend
