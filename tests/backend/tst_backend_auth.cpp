#include "backend_fixture.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QTest>

using corvella::test::BackendFixture;

// The auth service against its documented wire forms: codes, sessions, refresh rotation, sign-out.
class TestBackendAuth : public QObject
{
    Q_OBJECT

private slots:
    // Runs once. If the backend does not start, QtTest skips the test functions instead of failing
    // them one by one.
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void codeSignsTheAddressIn()
    {
        // GIVEN a code requested for a new address
        const auto sent = m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "Ada@Example.com"}, {"create_user", true}});
        QCOMPARE(sent.status, 200);
        // THEN it is in the outbox with the documented keys
        const QJsonArray outbox = m_backend.outbox();
        QCOMPARE(outbox.size(), 1);
        const QJsonObject line = outbox.first().toObject();
        QCOMPARE(line.value("to").toString(), QString("ada@example.com"));
        QVERIFY(QRegularExpression("^\\d{6}$").match(line.value("code").toString()).hasMatch());
        // The mail is marked "signup" because the address is new, yet the code is verified below
        // with type "email". The two fields use different vocabularies.
        QCOMPARE(line.value("type").toString(), QString("signup"));
        QVERIFY(!line.value("sent_at").toString().isEmpty());
        // WHEN it is verified
        const auto verified = m_backend.requestJson(
            "POST", "/auth/v1/verify", QJsonObject{{"type", "email"}, {"email", "ada@example.com"}, {"token", line.value("code")}});
        QCOMPARE(verified.status, 200);
        const QJsonObject session = verified.object();
        // The key doubles as the failure message, so a missing field is named in the test output.
        for (const char *key : {"access_token", "refresh_token", "expires_in", "expires_at", "token_type", "user"})
            QVERIFY2(session.contains(key), key);
        // THEN the token reads the user back
        const auto user = m_backend.request("GET", "/auth/v1/user", {}, session.value("access_token").toString());
        QCOMPARE(user.status, 200);
        QCOMPARE(user.object().value("email").toString(), QString("ada@example.com"));
        QCOMPARE(user.object().value("id").toString(), BackendFixture::userIdOf(session));
        QVERIFY(!user.object().value("created_at").toString().isEmpty());
        // The default is the opposite of the expected value, so a reply without the key fails too.
        QCOMPARE(user.object().value("is_anonymous").toBool(true), false);
        // AND the code cannot be used twice
        const auto again = m_backend.requestJson(
            "POST", "/auth/v1/verify", QJsonObject{{"type", "email"}, {"email", "ada@example.com"}, {"token", line.value("code")}});
        // A spent code gets the same 403 and otp_expired as a wrong or an outdated one, so a
        // client cannot tell these cases apart from the reply.
        QCOMPARE(again.status, 403);
        QCOMPARE(again.object().value("error_code").toString(), QString("otp_expired"));
    }

    // Bodies are raw bytes rather than JSON objects so that a row can send malformed input, such
    // as the object cut off after "email":. An empty body has a meaning of its own: it makes
    // refusals() send a GET.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorCode");
        QTest::newRow("invalid address") << "/auth/v1/otp" << QByteArray(R"({"email":"not-an-address"})") << 400 << "validation_failed";
        QTest::newRow("no address") << "/auth/v1/otp" << QByteArray(R"({})") << 400 << "validation_failed";
        QTest::newRow("bad json") << "/auth/v1/otp" << QByteArray(R"({"email":)") << 400 << "bad_json";
        QTest::newRow("no new users") << "/auth/v1/otp" << QByteArray(R"({"email":"new@example.com","create_user":false})") << 422
                                      << "otp_disabled";
        // No code has been requested for this address within the row, so there is nothing the
        // token could match.
        QTest::newRow("wrong code") << "/auth/v1/verify" << QByteArray(R"({"type":"email","email":"a@example.com","token":"000000"})")
                                    << 403 << "otp_expired";
        QTest::newRow("unknown verify type") << "/auth/v1/verify" << QByteArray(R"({"type":"sms","email":"a@example.com","token":"1"})")
                                             << 400 << "validation_failed";
        QTest::newRow("unknown refresh token") << "/auth/v1/token?grant_type=refresh_token" << QByteArray(R"({"refresh_token":"nope"})")
                                               << 400 << "refresh_token_not_found";
        QTest::newRow("unsupported grant") << "/auth/v1/token?grant_type=password" << QByteArray(R"({})") << 400 << "validation_failed";
        // The one row with an empty body, and so the one sent as GET. A missing token is answered
        // with 403 and bad_jwt, not 401.
        QTest::newRow("user without token") << "/auth/v1/user" << QByteArray() << 403 << "bad_jwt";
    }

    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, errorCode);
        // The test is on the length of the body, so "{}" still goes out as a POST.
        const auto reply = m_backend.request(body.isEmpty() ? "GET" : "POST", path, body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.object().value("error_code").toString(), errorCode);
        // The error body repeats the HTTP status as a number in "code", while the symbolic name is
        // in "error_code". Both are checked because they are easily confused.
        QCOMPARE(reply.object().value("code").toInt(), status);
        QVERIFY(!reply.object().value("msg").toString().isEmpty());
    }

    void resendTooSoonIsRateLimited()
    {
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "a@example.com"}}).status, 200);
        const auto again = m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "a@example.com"}});
        QCOMPARE(again.status, 429);
        QCOMPARE(again.object().value("error_code").toString(), QString("over_email_send_rate_limit"));
        QVERIFY(QRegularExpression("after \\d+ seconds").match(again.object().value("msg").toString()).hasMatch());
        // The refused request must not send mail: the outbox still holds only the first message.
        QCOMPARE(m_backend.outbox().size(), 1);
        // After the wait a new code goes out and the old one no longer signs in.
        const QString first = m_backend.latestCode("a@example.com");
        // One second past a minute is enough for the limit to have lapsed. The first code would
        // still be within its lifetime, so its refusal below is due to the newer code and not to
        // age.
        QVERIFY(m_backend.advanceClock(61));
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "a@example.com"}}).status, 200);
        QCOMPARE(m_backend.outbox().size(), 2);
        const QString second = m_backend.latestCode("a@example.com");
        // Two random six-digit codes can coincide, and then the old value is also the valid one,
        // so the refusal is only checked when they differ. The old code is tried before the new
        // one, because after a successful sign-in a refusal would prove nothing about replacement.
        // The later 200 also shows that one wrong attempt leaves the new code usable.
        if (first != second) {
            QCOMPARE(m_backend.requestJson("POST", "/auth/v1/verify", QJsonObject{{"type", "email"}, {"email", "a@example.com"}, {"token", first}}).status,
                     403);
        }
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/verify", QJsonObject{{"type", "email"}, {"email", "a@example.com"}, {"token", second}}).status,
                 200);
    }

    void expiredCodeIsRefused()
    {
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "a@example.com"}}).status, 200);
        const QString code = m_backend.latestCode("a@example.com");
        // 3601 seconds is one second more than an hour, and the code is refused although it was
        // never used.
        QVERIFY(m_backend.advanceClock(3601));
        const auto reply = m_backend.requestJson("POST", "/auth/v1/verify",
                                                 QJsonObject{{"type", "email"}, {"email", "a@example.com"}, {"token", code}});
        QCOMPARE(reply.status, 403);
        QCOMPARE(reply.object().value("error_code").toString(), QString("otp_expired"));
    }

    void refreshRotatesAndDetectsReuse()
    {
        // The whole session is needed here, not just the access token, since the test works with
        // the refresh token and the user id.
        const QJsonObject session = m_backend.signInSession("a@example.com");
        const QString firstRefresh = session.value("refresh_token").toString();
        // WHEN the refresh token is used
        const auto rotated = m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token", QJsonObject{{"refresh_token", firstRefresh}});
        QCOMPARE(rotated.status, 200);
        const QString secondRefresh = rotated.object().value("refresh_token").toString();
        // Rotation has to issue a new token while staying with the same user. A client that keeps
        // the old token after a refresh runs into the reuse check below.
        QVERIFY(secondRefresh != firstRefresh);
        QCOMPARE(BackendFixture::userIdOf(rotated.object()), BackendFixture::userIdOf(session));
        // THEN the old one is spent, and using it again ends the session, so the new one fails too
        const auto reused = m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token", QJsonObject{{"refresh_token", firstRefresh}});
        // No time passes between the two uses, so an immediate repeat already counts as reuse. A
        // client must therefore not send the same refresh token twice, for instance from two
        // parallel requests.
        QCOMPARE(reused.status, 400);
        QCOMPARE(reused.object().value("error_code").toString(), QString("refresh_token_already_used"));
        // This token has not been used before, so its refusal shows that the reuse ended the whole
        // session and not just the old token. The order matters: refreshing with it before the
        // reuse would spend it and hide the effect.
        const auto after = m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token", QJsonObject{{"refresh_token", secondRefresh}});
        QCOMPARE(after.status, 400);
    }

    void accessTokenExpires()
    {
        const QJsonObject session = m_backend.signInSession("a@example.com");
        const QString token = session.value("access_token").toString();
        QCOMPARE(session.value("expires_in").toInt(), 3600);
        // expires_in is 3600, so 3601 puts the clock one second past the end of the access token.
        QVERIFY(m_backend.advanceClock(3601));
        const auto expired = m_backend.request("GET", "/auth/v1/user", {}, token);
        QCOMPARE(expired.status, 403);
        QCOMPARE(expired.object().value("error_code").toString(), QString("bad_jwt"));
        // A missing token also gives bad_jwt, so the message is what sets expiry apart.
        QVERIFY(expired.object().value("msg").toString().contains("expired"));
        // The refresh token outlives the access token: at the same clock time it still yields a
        // new access token, which then reads the user.
        const auto refreshed = m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token",
                                                     QJsonObject{{"refresh_token", session.value("refresh_token")}});
        QCOMPARE(refreshed.status, 200);
        QCOMPARE(m_backend.request("GET", "/auth/v1/user", {}, refreshed.object().value("access_token").toString()).status, 200);
    }

    void signOutEndsTheSession()
    {
        const QJsonObject session = m_backend.signInSession("a@example.com");
        const QString token = session.value("access_token").toString();
        // A successful sign-out answers 204.
        QCOMPARE(m_backend.request("POST", "/auth/v1/logout?scope=local", {}, token).status, 204);
        const auto user = m_backend.request("GET", "/auth/v1/user", {}, token);
        QCOMPARE(user.status, 403);
        // The access token has not expired yet, so the refusal comes from looking up its session.
        // That is why the error is session_not_found and not bad_jwt.
        QCOMPARE(user.object().value("error_code").toString(), QString("session_not_found"));
        // The refresh token must end along with the session, or a signed-out client could get back
        // in with it.
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token",
                                       QJsonObject{{"refresh_token", session.value("refresh_token")}})
                     .status,
                 400);
    }

    // A guest gets an ordinary session: its access token reads the user endpoint like that of an
    // account with an address, and only is_anonymous tells them apart.
    void anonymousSignUp()
    {
        const QJsonObject session = m_backend.signInAnonymously();
        QVERIFY(!session.value("access_token").toString().isEmpty());
        QCOMPARE(session.value("user").toObject().value("is_anonymous").toBool(), true);
        QCOMPARE(m_backend.request("GET", "/auth/v1/user", {}, session.value("access_token").toString()).status, 200);
    }

    void emailChangeWithCode()
    {
        // This sign-in mails a code of its own, so the change message is not the first in the
        // outbox. That is why last() is used further down.
        const QString token = m_backend.signInWithCode("old@example.com");
        // WHEN the user asks for a new address
        const auto updated = m_backend.requestJson("PUT", "/auth/v1/user",
                                                   QJsonObject{{"email", "new@example.com"}, {"code_challenge", "abc"},
                                                               {"code_challenge_method", "s256"}},
                                                   token);
        QCOMPARE(updated.status, 200);
        // Until the code is verified the change is only pending: new_email holds the requested
        // address and email keeps the old one.
        QCOMPARE(updated.object().value("new_email").toString(), QString("new@example.com"));
        QCOMPARE(updated.object().value("email").toString(), QString("old@example.com"));
        const QJsonObject line = m_backend.outbox().last().toObject();
        QCOMPARE(line.value("type").toString(), QString("email_change"));
        // THEN the code mailed to the new address moves the account there
        const auto verified = m_backend.requestJson("POST", "/auth/v1/verify",
                                                    QJsonObject{{"type", "email_change"}, {"email", "new@example.com"}, {"token", line.value("code")}});
        // The request carries no bearer token: the new address and its code are enough. The reply
        // is a session whose user already has the new address.
        QCOMPARE(verified.status, 200);
        QCOMPARE(verified.object().value("user").toObject().value("email").toString(), QString("new@example.com"));
    }

    void emailChangeToATakenAddressIsRefused()
    {
        // The account that owns the address has to exist first, or the change would be accepted as
        // pending. The returned token is not needed.
        m_backend.signInWithCode("taken@example.com");
        const QString token = m_backend.signInWithCode("me@example.com");
        const auto reply = m_backend.requestJson("PUT", "/auth/v1/user", QJsonObject{{"email", "taken@example.com"}}, token);
        QCOMPARE(reply.status, 422);
        QCOMPARE(reply.object().value("error_code").toString(), QString("email_exists"));
    }

    void healthAndRelay()
    {
        QCOMPARE(m_backend.request("GET", "/auth/v1/health").status, 200);
        const QString relay = m_backend.relayOrigin().toString();
        QVERIFY(!relay.isEmpty());
        // The relay serves the backend under the /sbr prefix and answers /generate_204 itself. The
        // same health path without the prefix is a 404, so a client has to add the prefix to the
        // relay origin. These requests pass a full URL where the others pass a path.
        QCOMPARE(m_backend.request("GET", relay + "/sbr/auth/v1/health").status, 200);
        QCOMPARE(m_backend.request("GET", relay + "/generate_204").status, 204);
        QCOMPARE(m_backend.request("GET", "/generate_204").status, 204);
        QCOMPARE(m_backend.request("GET", relay + "/auth/v1/health").status, 404);
    }

    void googleIdTokenSignInAndLinking()
    {
        m_backend.configureGoogleIssuer();
        // A guest links a Google identity and becomes a full account.
        const QJsonObject guest = m_backend.signInAnonymously();
        const QString guestToken = guest.value("access_token").toString();
        // Linking needs both link_identity and the guest's bearer token, which says which account
        // receives the identity. The user id must stay the same, so whatever belongs to the
        // guest's id remains reachable after the upgrade.
        const auto linked = m_backend.requestJson(
            "POST", "/auth/v1/token?grant_type=id_token",
            QJsonObject{{"provider", "google"}, {"id_token", m_backend.makeGoogleIdToken("g-1", "guest@gmail.com")},
                        {"access_token", "x"}, {"link_identity", true}},
            guestToken);
        // The body is printed on failure, because the status alone would not say why the token was
        // refused.
        QVERIFY2(linked.status == 200, linked.body.constData());
        QCOMPARE(BackendFixture::userIdOf(linked.object()), BackendFixture::userIdOf(guest));
        QCOMPARE(linked.object().value("user").toObject().value("is_anonymous").toBool(true), false);
        // Signing in with the same identity reaches the same account.
        const auto signedIn = m_backend.requestJson(
            "POST", "/auth/v1/token?grant_type=id_token",
            QJsonObject{{"provider", "google"}, {"id_token", m_backend.makeGoogleIdToken("g-1", "guest@gmail.com")}, {"access_token", "x"}});
        QCOMPARE(signedIn.status, 200);
        QCOMPARE(BackendFixture::userIdOf(signedIn.object()), BackendFixture::userIdOf(guest));
        // Another guest cannot take the identity over.
        const auto other = m_backend.signInAnonymously();
        const auto refused = m_backend.requestJson(
            "POST", "/auth/v1/token?grant_type=id_token",
            QJsonObject{{"provider", "google"}, {"id_token", m_backend.makeGoogleIdToken("g-1", "guest@gmail.com")},
                        {"access_token", "x"}, {"link_identity", true}},
            other.value("access_token").toString());
        // The request has the same form as the successful link above and differs only in the
        // guest. The refusal is thus due to "g-1" already belonging to the first account.
        QCOMPARE(refused.status, 422);
        QVERIFY(refused.object().value("msg").toString().contains("already linked"));
        // A token from another key is refused.
        const auto forged = m_backend.requestJson(
            "POST", "/auth/v1/token?grant_type=id_token",
            QJsonObject{{"provider", "google"}, {"id_token", QString(m_backend.makeGoogleIdToken("g-2", "x@gmail.com")).chopped(3) + "abc"}});
        QCOMPARE(forged.status, 400);
    }

    void pkceCodeExchange()
    {
        // GIVEN a code requested with a PKCE challenge and opened as a link
        const QByteArray verifier = "verifier-0123456789-0123456789-0123456789-abcdef";
        // The challenge is the SHA-256 of the verifier in URL-safe base64 without padding, so 32
        // bytes become 43 characters. The encoding has to match the server's exactly, since
        // standard base64 or a trailing "=" would give a different string.
        const QString challenge = QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                                          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp",
                                       QJsonObject{{"email", "p@example.com"}, {"code_challenge", challenge}, {"code_challenge_method", "s256"}})
                     .status,
                 200);
        const QString code = m_backend.latestCode("p@example.com");
        // The link does not carry the six digits but the hex SHA-224 of the address followed
        // directly by the code, 56 characters in all. The address must be spelled as the server
        // stores it, or the hash will not match.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(QByteArray("p@example.com") + code.toLatin1(), QCryptographicHash::Sha224).toHex());
        const auto link = m_backend.request("GET", "/auth/v1/verify?type=signup&token=" + hash + "&redirect_to=" + QUrl::toPercentEncoding(m_backend.url().toString() + "/cb"));
        // The 303 has to reach the test unfollowed, because the authorization code is only found
        // in the query of its Location header. The redirect target is percent-encoded above so
        // that its own ":" and "/" survive as a single parameter value.
        QCOMPARE(link.status, 303);
        const QUrl location(QString::fromUtf8(link.header("Location")));
        const QString authCode = QUrlQuery(location).queryItemValue("code");
        QVERIFY(!authCode.isEmpty());
        // WHEN the code is exchanged with a wrong verifier, then the right one
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/token?grant_type=pkce", QJsonObject{{"auth_code", authCode}, {"code_verifier", "wrong"}}).status,
                 403);
        // The exchange succeeds after the failed attempt, so a wrong verifier does not use up the
        // authorization code. The wrong one has to be tried first for the test to show this.
        const auto exchanged = m_backend.requestJson("POST", "/auth/v1/token?grant_type=pkce",
                                                     QJsonObject{{"auth_code", authCode}, {"code_verifier", QString::fromLatin1(verifier)}});
        QCOMPARE(exchanged.status, 200);
        QCOMPARE(exchanged.object().value("user").toObject().value("email").toString(), QString("p@example.com"));
    }

private:
    // One instance serves the whole class, so what separates the tests from each other is the
    // reset in init().
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestBackendAuth)
#include "tst_backend_auth.moc"
