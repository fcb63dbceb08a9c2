#include "backend_fixture.h"
#include "plain_client.h"
#include "raw_client.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

// How long the server makes a guesser wait; the tests move its clock past it.
constexpr int kVerifyWaitSeconds = 60;

QString repeated(const QString &piece, int times, const QString &separator = QString())
{
    QStringList pieces;
    pieces.reserve(times);
    for (int i = 0; i < times; ++i)
        pieces << piece;
    return pieces.join(separator);
}

// A JSON POST as a raw client sends it, with the public key.
QByteArray jsonPost(const QString &path, const QJsonObject &body, const QString &anonKey)
{
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + anonKey.toUtf8() + "\r\nAuthorization: Bearer "
           + anonKey.toUtf8() + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n"
           + bytes;
}

} // namespace

// Hostile requests to the services: queries, writes and function calls beyond their bounds, code guessing,
// floods of sign-ups, tokens and links that would take over an account. Each gets a clear refusal while the
// server keeps answering everyone else.
class TestBackendHostileRequests : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;
    PlainClient m_plain{m_backend, {}};
    const QString &m_token = m_plain.token;

private slots:
    void initTestCase() { QVERIFY(m_plain.start()); }

    void queriesBeyondTheParsersBoundsAreRefused_data()
    {
        QTest::addColumn<QString>("query");
        const QString leaf = QStringLiteral("title.eq.x");
        QTest::newRow("or nested 9,000 levels")
            << "/rest/v1/notes?or=(" + repeated("or(", 9000) + leaf + repeated(")", 9000) + ")";
        QTest::newRow("and nested 17 levels")
            << "/rest/v1/notes?and=(" + repeated("and(", 16) + leaf + repeated(")", 16) + ")";
        QTest::newRow("not.or nested deep")
            << "/rest/v1/notes?not.or=(" + repeated("not.or(", 3000) + leaf + repeated(")", 3000) + ")";
        QTest::newRow("embeds nested 7,000 levels")
            << "/rest/v1/profiles?select=" + repeated("devices(", 7000) + "*" + repeated(")", 7000);
        QTest::newRow("1,000 repeated filters") << "/rest/v1/notes?" + repeated("title=eq.x", 1000, "&");
        QTest::newRow("and of 3,000") << "/rest/v1/notes?and=(" + repeated(leaf, 3000, ",") + ")";
        QTest::newRow("or of 5,000") << "/rest/v1/notes?or=(" + repeated(leaf, 5000, ",") + ")";
        QTest::newRow("order of 5,000 terms") << "/rest/v1/notes?order=" + repeated("title", 5000, ",");
        QTest::newRow("in of 5,000 values") << "/rest/v1/notes?id=in.(" + repeated("x", 5000, ",") + ")";
        QTest::newRow("select of 5,000 columns") << "/rest/v1/notes?select=" + repeated("id", 5000, ",");
    }
    void queriesBeyondTheParsersBoundsAreRefused()
    {
        QFETCH(QString, query);
        const auto reply = m_backend.request("GET", query, {}, m_token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.object().value("code").toString(), QStringLiteral("PGRST100"));
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QVERIFY(m_plain.isAnswered());
    }

    void guessingACodeIsStopped_data()
    {
        QTest::addColumn<int>("wrongGuesses");
        QTest::addColumn<int>("rightCodeStatus");
        QTest::newRow("four wrong, then the right code") << 4 << 200;
        QTest::newRow("five wrong, then the right code") << 5 << 429;
    }
    void guessingACodeIsStopped()
    {
        QFETCH(int, wrongGuesses);
        QFETCH(int, rightCodeStatus);
        const QString email = QStringLiteral("victim%1@example.com").arg(wrongGuesses);
        const auto verify = [this, &email](const QString &token) {
            return m_backend.requestJson("POST", "/auth/v1/verify",
                                         QJsonObject{{"type", "email"}, {"email", email}, {"token", token}});
        };
        // GIVEN a code sent to an address
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", email}}).status, 200);
        const QString code = m_backend.latestCode(email);
        // WHEN someone guesses wrong codes
        for (int i = 0; i < wrongGuesses; ++i) {
            const QString guess = QStringLiteral("%1").arg((code.toInt() + 1 + i) % 1'000'000, 6, 10, QLatin1Char('0'));
            QCOMPARE(verify(guess).status, 403);
        }
        // THEN the right code works only while the guesses stayed few
        const auto right = verify(code);
        QCOMPARE(right.status, rightCodeStatus);
        if (rightCodeStatus != 429)
            return;
        QVERIFY(right.header("Retry-After").toInt() > 0);
        QCOMPARE(right.object().value("error_code").toString(), QStringLiteral("over_request_rate_limit"));
        // AND once the wait is over the guessed-at code stays spent, while a new one works
        QVERIFY(m_backend.advanceClock(kVerifyWaitSeconds + 1));
        QCOMPARE(verify(code).status, 403);
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", email}}).status, 200);
        QCOMPARE(verify(m_backend.latestCode(email)).status, 200);
    }

    void guessingLinkHashesIsStopped()
    {
        // GIVEN a link sent to an address, whose hash anyone could compute for every possible code
        const QString email = QStringLiteral("linked@example.com");
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", email}}).status, 200);
        const QString rightHash = QString::fromLatin1(
            QCryptographicHash::hash((email + m_backend.latestCode(email)).toUtf8(), QCryptographicHash::Sha224).toHex());
        const auto verifyHash = [this](const QString &hash) {
            return m_backend.requestJson("POST", "/auth/v1/verify", QJsonObject{{"type", "email"}, {"token_hash", hash}});
        };
        // WHEN wrong hashes are tried, many of them
        int refusedAt = -1;
        for (int i = 0; i < 200 && refusedAt < 0; ++i) {
            const QString guess = QString::fromLatin1(QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha224).toHex());
            const int status = verifyHash(guess).status;
            if (status == 429)
                refusedAt = i;
            else
                QCOMPARE(status, 403);
        }
        // THEN they are cut off after a few dozen, and the link works again once the wait is over
        QVERIFY(refusedAt > 0 && refusedAt < 200);
        QCOMPARE(verifyHash(rightHash).status, 429);
        QVERIFY(m_backend.advanceClock(kVerifyWaitSeconds + 1));
        QCOMPARE(verifyHash(rightHash).status, 200);
    }

    void guestSignUpsAreLimitedForTheServer()
    {
        // WHEN a script makes guest accounts as fast as it can THEN it is stopped within a minute's allowance
        int made = 0;
        BackendFixture::Reply refused;
        for (int i = 0; i < 200 && refused.status == 0; ++i) {
            const auto reply = m_backend.requestJson("POST", "/auth/v1/signup", QJsonObject{});
            if (reply.status == 200)
                ++made;
            else
                refused = reply;
        }
        QCOMPARE(refused.status, 429);
        QVERIFY(made > 0 && made < 200);
        QVERIFY(refused.header("Retry-After").toInt() > 0);
        // AND a guest may sign up again once the minute is over
        QVERIFY(m_backend.advanceClock(61));
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/signup", QJsonObject{}).status, 200);
    }

    void codeMailIsLimitedForTheServer()
    {
        // WHEN a script asks for codes to ever new addresses THEN it is stopped within a minute's allowance
        BackendFixture::Reply refused;
        int sent = 0;
        for (int i = 0; i < 3000 && refused.status == 0; ++i) {
            const auto reply = m_backend.requestJson("POST", "/auth/v1/otp",
                                                     QJsonObject{{"email", QStringLiteral("flood%1@example.com").arg(i)}});
            if (reply.status == 200)
                ++sent;
            else
                refused = reply;
        }
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.object().value("error_code").toString(), QStringLiteral("over_email_send_rate_limit"));
        QVERIFY(sent > 0 && sent < 3000);
        // AND people can ask for codes again once the minute is over
        QVERIFY(m_backend.advanceClock(61));
        QCOMPARE(m_backend.requestJson("POST", "/auth/v1/otp", QJsonObject{{"email", "after-the-flood@example.com"}}).status, 200);
        // AND only the addresses that were sent a code have become users
        const auto flooded = m_backend.request("GET", "/rest/v1/profiles?select=email&email=like.flood*", {}, m_backend.serviceKey());
        QCOMPARE(flooded.status, 200);
        QCOMPARE(flooded.array().size(), sent);
    }

    void oneClientsFloodLeavesOthersTheirShare_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("newAddressEachTime");
        QTest::newRow("codes") << QStringLiteral("/auth/v1/otp") << true;
        QTest::newRow("guest sign-ups") << QStringLiteral("/auth/v1/signup") << false;
    }
    void oneClientsFloodLeavesOthersTheirShare()
    {
        QFETCH(QString, path);
        QFETCH(bool, newAddressEachTime);
        // GIVEN a server that lets each client address ask for 3 codes and make 3 guests a minute
        BackendFixture shared({"--auth-max-codes-per-client", "3", "--auth-max-guest-sign-ups-per-client", "3"});
        QVERIFY(shared.start());
        const auto bodyFor = [newAddressEachTime](int i) {
            return newAddressEachTime ? QJsonObject{{"email", QStringLiteral("greedy%1@example.com").arg(i)}} : QJsonObject{};
        };
        // WHEN one client address asks as fast as it can (from 127.0.0.2, another address of this machine)
        RawClient greedy(shared.url().port(), QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(greedy.isConnected());
        QList<int> statuses;
        for (int i = 0; i < 6; ++i)
            statuses << greedy.exchange(jsonPost(path, bodyFor(i), shared.anonKey()));
        // THEN it gets its own minute's share and no more
        QCOMPARE(statuses, (QList<int>{200, 200, 200, 429, 429, 429}));
        // AND what was refused made no user
        const auto users = shared.request("GET", "/rest/v1/profiles?select=id", {}, shared.serviceKey());
        QCOMPARE(users.array().size(), 3);
        // AND another client is served as usual
        QCOMPARE(shared.requestJson("POST", path, bodyFor(100)).status, 200);
        // AND the greedy client again once its minute is over
        QVERIFY(shared.advanceClock(61));
        QCOMPARE(greedy.exchange(jsonPost(path, bodyFor(200), shared.anonKey())), 200);
    }

    void codesForOneAccountAreLimited()
    {
        // GIVEN a server that sends at most 2 codes a minute for one account, and a signed-in user (one code)
        BackendFixture shared({"--auth-max-codes-per-user", "2"});
        QVERIFY(shared.start());
        const QString ada = shared.signInWithCode("ada@example.com");
        QVERIFY(!ada.isEmpty());
        const auto changeEmail = [&shared](const QString &token, const QString &email) {
            return shared.requestJson("PUT", "/auth/v1/user", QJsonObject{{"email", email}}, token);
        };
        // WHEN the user asks for codes to ever new addresses THEN the account's minute runs out
        QCOMPARE(changeEmail(ada, "ada-2@example.com").status, 200);
        const auto refused = changeEmail(ada, "ada-3@example.com");
        QCOMPARE(refused.status, 429);
        QVERIFY(refused.header("Retry-After").toInt() > 0);
        // AND another account from the same address is served as usual
        const QString bea = shared.signInWithCode("bea@example.com");
        QVERIFY(!bea.isEmpty());
        QCOMPARE(changeEmail(bea, "bea-2@example.com").status, 200);
        // AND the user's account again once the minute is over
        QVERIFY(shared.advanceClock(61));
        QCOMPARE(changeEmail(ada, "ada-4@example.com").status, 200);
    }

    void anActivePushTokenStaysWithItsOwner()
    {
        // GIVEN a push token registered by its owner, with the owner's device
        const QString owner = m_backend.signInWithCode("token-owner@example.com");
        const QString other = m_backend.signInWithCode("token-taker@example.com");
        const QJsonObject registration{{"p_token", "push-of-the-owner"}, {"p_provider", "fcm"}, {"p_device_id", "owner-device"}};
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token", registration, owner).status / 100, 2);
        // WHEN another account registers the same token
        const auto taken = m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token",
                                                 QJsonObject{{"p_token", "push-of-the-owner"}, {"p_provider", "fcm"}}, other);
        // THEN it is refused; the row stays the owner's and the other sees nothing of it
        QCOMPARE(taken.status, 403);
        const QJsonArray owned = m_backend.request("GET", "/rest/v1/device_tokens?select=token,device_id", {}, owner).array();
        QCOMPARE(owned.size(), 1);
        QCOMPARE(owned.first().toObject().value("device_id").toString(), QStringLiteral("owner-device"));
        QCOMPARE(m_backend.request("GET", "/rest/v1/device_tokens", {}, other).array().size(), 0);

        // WHEN the owner lets it go THEN the other may take it, without the owner's device
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/device_tokens?token=eq.push-of-the-owner",
                                       QJsonObject{{"disabled_at", "2026-01-02T00:00:00Z"}}, owner)
                         .status / 100,
                 2);
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token",
                                       QJsonObject{{"p_token", "push-of-the-owner"}, {"p_provider", "fcm"}}, other)
                         .status / 100,
                 2);
        const QJsonArray moved = m_backend.request("GET", "/rest/v1/device_tokens?select=device_id", {}, other).array();
        QCOMPARE(moved.size(), 1);
        QVERIFY(moved.first().toObject().value("device_id").isNull());
    }

    void signInLinksLeadOnlyToTheSiteOrTheApp_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<int>("status");
        // "<site>" and "<relay>" stand for the server's own origins.
        QTest::newRow("another site") << "https://evil.example/" << 400;
        QTest::newRow("script") << "javascript:alert(1)" << 400;
        QTest::newRow("local file") << "file:///etc/passwd" << 400;
        QTest::newRow("another port of this host") << "http://127.0.0.1:9/cb" << 400;
        QTest::newRow("own origin as user info") << "<site>@evil.example/" << 400;
        QTest::newRow("protocol-relative") << "//evil.example/" << 400;
        QTest::newRow("the site") << "<site>/welcome" << 303;
        QTest::newRow("the relay origin") << "<relay>/welcome" << 303;
        QTest::newRow("the app") << "corvella://auth-callback" << 303;
    }
    void signInLinksLeadOnlyToTheSiteOrTheApp()
    {
        QFETCH(QString, redirect);
        QFETCH(int, status);
        redirect.replace("<site>", m_backend.url().toString()).replace("<relay>", m_backend.relayOrigin().toString());
        const auto reply = m_backend.request(
            "GET", "/auth/v1/verify?type=magiclink&token=not-a-hash&redirect_to=" + QUrl::toPercentEncoding(redirect));
        QCOMPARE(reply.status, status);
        if (status == 303)
            QVERIFY(QString::fromUtf8(reply.header("Location")).startsWith(redirect));
        else
            QVERIFY(reply.header("Location").isEmpty());
    }

    void functionRequestsAreBounded_data()
    {
        QTest::addColumn<int>("messageChars");
        QTest::addColumn<int>("status");
        // Taken in (not too large) and then answered as a conversation the caller does not have.
        QTest::newRow("a question") << 200 << 404;
        QTest::newRow("a question just too long") << 20'001 << 413;
        QTest::newRow("a 20 MB message") << 20'000'000 << 413;
        QTest::newRow("a request over 32 MiB") << 34'000'000 << 413;
    }
    void functionRequestsAreBounded()
    {
        QFETCH(int, messageChars);
        QFETCH(int, status);
        const QJsonObject body{{"sessionId", "s1"}, {"message", QString(messageChars, u'q')}, {"capabilities", QJsonArray()}};
        const auto reply = m_backend.requestJson("POST", "/functions/v1/chat-messages", body, m_token);
        QCOMPARE(reply.status, status);
        if (status == 413)
            QCOMPARE(reply.object().value("code").toString(), QStringLiteral("too_large"));
        QVERIFY(m_plain.isAnswered());
    }

    void writesCarryBoundedRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("status");
        QTest::newRow("a batch of 1,000") << 1000 << 201;
        QTest::newRow("100,000 in one write") << 100'000 << 413;
    }
    void writesCarryBoundedRows()
    {
        QFETCH(int, rows);
        QFETCH(int, status);
        QJsonArray devices;
        for (int i = 0; i < rows; ++i)
            devices.append(QJsonObject{{"device_id", QStringLiteral("dev-%1-%2").arg(rows).arg(i)}});
        const auto reply = m_backend.requestJson("POST", "/rest/v1/devices", devices, m_token);
        QCOMPARE(reply.status, status);
        const auto stored = m_backend.request("GET", QStringLiteral("/rest/v1/devices?select=device_id&device_id=like.dev-%1-*").arg(rows),
                                              {}, m_token);
        QCOMPARE(stored.array().size(), status == 201 ? rows : 0);
        QVERIFY(m_plain.isAnswered());
    }

    void queriesWithinTheBoundsStillWork_data()
    {
        QTest::addColumn<QString>("query");
        const QString leaf = QStringLiteral("title.eq.x");
        QTest::newRow("or nested 15 levels")
            << "/rest/v1/notes?or=(" + repeated("or(", 14) + leaf + repeated(")", 14) + ")";
        QTest::newRow("or of 100") << "/rest/v1/notes?or=(" + repeated(leaf, 100, ",") + ")";
        QTest::newRow("in of 100 values") << "/rest/v1/notes?id=in.(" + repeated("x", 100, ",") + ")";
        QTest::newRow("parentheses inside quotes")
            << "/rest/v1/notes?or=(title.eq.\"" + repeated("(", 40) + "\",title.eq.y)";
    }
    void queriesWithinTheBoundsStillWork()
    {
        QFETCH(QString, query);
        const auto reply = m_backend.request("GET", query, {}, m_token);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.array().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackendHostileRequests)
#include "tst_backend_hostile_requests.moc"
