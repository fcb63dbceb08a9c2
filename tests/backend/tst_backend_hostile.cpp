#include "backend_fixture.h"
#include "realtime_client.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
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

// A client speaking HTTP over a plain socket, to send what a well-behaved client library never would.
class RawClient
{
public:
    explicit RawClient(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(5000);
    }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }
    // The status of the reply that comes within the time, or 0 when none does (or the connection closes).
    int status(int timeoutMs = 10'000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_received.contains("\r\n") && waited.elapsed() < timeoutMs) {
            if (!m_socket.waitForReadyRead(int(timeoutMs - waited.elapsed())))
                break;
            m_received += m_socket.readAll();
        }
        m_received += m_socket.readAll();
        const QList<QByteArray> statusLine = m_received.left(m_received.indexOf("\r\n")).split(' ');
        return statusLine.size() >= 2 && statusLine.first().startsWith("HTTP/1.") ? statusLine.at(1).toInt() : 0;
    }
    // Whether the server closed the connection within the time.
    bool closedWithin(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState && waited.elapsed() < timeoutMs) {
            m_socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            m_received += m_socket.readAll();
        }
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

// One masked WebSocket text frame, as a client sends it.
QByteArray webSocketTextFrame(const QByteArray &payload)
{
    QByteArray frame("\x81", 1);
    if (payload.size() < 126) {
        frame += char(0x80 | payload.size());
    } else {
        frame += char(0x80 | 126);
        frame += char((payload.size() >> 8) & 0xff);
        frame += char(payload.size() & 0xff);
    }
    const QByteArray mask("\x12\x34\x56\x78", 4);
    frame += mask;
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame += char(payload.at(i) ^ mask.at(i % 4));
    return frame;
}

QByteArray head(const QByteArray &method, const QByteArray &target, const QByteArray &extraHeaders = {})
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

} // namespace

// Requests a hostile client would send: each gets a clear refusal (or a closed connection) while the server
// stays up and keeps answering everyone else.
class TestBackendHostile : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;
    QString m_token;

    // A plain request of an ordinary client, answered as usual.
    void verifyStillServing()
    {
        QVERIFY(m_backend.isRunning());
        const auto reply = m_backend.request("GET", "/rest/v1/notes?select=id&limit=1", {}, m_token);
        QCOMPARE(reply.status, 200);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_token = m_backend.signInWithCode("plain@example.com");
        QVERIFY(!m_token.isEmpty());
    }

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
        verifyStillServing();
    }

    void hostileHttpGetsAClearRefusal_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("status");
        const QByteArray longHeader = "X-Filler: " + QByteArray(70 * 1024, 'a') + "\r\n";
        QTest::newRow("head over 64 KiB in one piece")
            << QList<QByteArray>{head("GET", "/generate_204", longHeader)} << 431;
        QTest::newRow("head over 64 KiB in pieces")
            << QList<QByteArray>{"GET /generate_204 HTTP/1.1\r\n", longHeader.left(40 * 1024),
                                 longHeader.mid(40 * 1024)}
            << 431;
        QTest::newRow("path that is not UTF-8") << QList<QByteArray>{head("GET", "/storage/v1/object/audio-recordings/%ff.m4a")}
                                                << 400;
        QTest::newRow("raw byte that is not UTF-8") << QList<QByteArray>{head("GET", "/rest/v1/notes\xfe")} << 400;
        QTest::newRow("body declared over the limit")
            << QList<QByteArray>{head("POST", "/generate_204", "Content-Length: 999999999999\r\n")} << 413;
        QTest::newRow("chunked body over the limit")
            << QList<QByteArray>{head("POST", "/generate_204", "Transfer-Encoding: chunked\r\n"), "fffffffffff\r\n"}
            << 413;
        QTest::newRow("malformed chunk") << QList<QByteArray>{head("POST", "/generate_204", "Transfer-Encoding: chunked\r\n"),
                                                              "zz\r\n"}
                                         << 400;
        QByteArray tinyChunks;
        for (int i = 0; i < 200'000; ++i)
            tinyChunks += "1\r\nx\r\n";
        QTest::newRow("body in 200,000 one-byte chunks")
            << QList<QByteArray>{head("POST", "/generate_204", "Transfer-Encoding: chunked\r\n"), tinyChunks,
                                 "0\r\n\r\n"}
            << 204;
    }
    void hostileHttpGetsAClearRefusal()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, status);
        RawClient client(m_backend.url().port());
        QVERIFY(client.isConnected());
        for (const QByteArray &piece : pieces)
            client.send(piece);
        QCOMPARE(client.status(), status);
        verifyStillServing();
    }

    void slowIdleAndGreedyClientsAreCutOff()
    {
        // GIVEN a server with small limits: 1 s idle, 2 s per request, 16 connections, 1 MiB held at once
        BackendFixture tight({"--http-idle-timeout-ms", "1000", "--http-request-timeout-ms", "2000",
                              "--http-max-connections", "16", "--http-max-buffered-bytes", "1048576"});
        QVERIFY(tight.start());
        const quint16 port = tight.url().port();
        const auto plainRequestWorks = [&tight] { return tight.request("GET", "/generate_204").status == 204; };

        // WHEN a client connects and says nothing THEN it is closed once idle
        RawClient idle(port);
        QVERIFY(idle.closedWithin(5000));

        // WHEN a head trickles in slower than the request time THEN 408, however steadily bytes come
        RawClient trickle(port);
        const QByteArray slowHead = head("GET", "/generate_204", "X-Slow: yes\r\n");
        int sent = 0;
        for (; sent < slowHead.size() - 2 && trickle.isConnected(); ++sent) {
            trickle.send(slowHead.mid(sent, 1));
            QTest::qWait(150);
        }
        QCOMPARE(trickle.status(), 408);

        // WHEN a body stops coming THEN 408
        RawClient stalled(port);
        stalled.send(head("POST", "/generate_204", "Content-Length: 100\r\n") + "partial");
        QCOMPARE(stalled.status(5000), 408);
        QVERIFY(plainRequestWorks());

        // WHEN bodies held at once pass the budget THEN the request that passes it is refused
        RawClient firstUpload(port);
        firstUpload.send(head("POST", "/generate_204", "Content-Length: 1000000\r\n") + QByteArray(700'000, 'a'));
        QTest::qWait(200);
        RawClient secondUpload(port);
        secondUpload.send(head("POST", "/generate_204", "Content-Length: 1000000\r\n") + QByteArray(700'000, 'b'));
        QCOMPARE(secondUpload.status(), 503);
        // AND the first goes on to be answered
        firstUpload.send(QByteArray(300'000, 'a'));
        QCOMPARE(firstUpload.status(), 204);

        // WHEN connections pile up to the cap THEN the next is refused plainly, and a freed place is usable again
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 16; ++i)
            held.push_back(std::make_unique<RawClient>(port));
        RawClient refused(port);
        QCOMPARE(refused.status(), 503);
        held.clear();
        QTest::qWait(200);
        QVERIFY(plainRequestWorks());
        QVERIFY(tight.isRunning());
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
        QTest::newRow("a question") << 200 << 200;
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
        verifyStillServing();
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
        verifyStillServing();
    }

    void realtimeSocketsCannotHoardChannels()
    {
        RealtimeClient client(m_backend);
        QVERIFY(client.connected());
        const QJsonObject notesOfNobody{{"event", "*"}, {"schema", "public"}, {"table", "notes"}};
        // GIVEN a socket with as many channels as one may hold
        for (int i = 0; i < 100; ++i) {
            const QString ref = QString::number(i);
            const QJsonObject reply = client.join("realtime:c" + ref, m_token, QJsonArray{notesOfNobody}, ref);
            QCOMPARE(reply.value("payload").toObject().value("status").toString(), QStringLiteral("ok"));
        }
        // WHEN it asks for one more THEN it is refused, while joining a held topic again still works
        const QJsonObject refused = client.join("realtime:one-more", m_token, QJsonArray{notesOfNobody}, "x");
        QCOMPARE(refused.value("payload").toObject().value("status").toString(), QStringLiteral("error"));
        const QJsonObject again = client.join("realtime:c7", m_token, QJsonArray{notesOfNobody}, "y");
        QCOMPARE(again.value("payload").toObject().value("status").toString(), QStringLiteral("ok"));

        // AND a channel asking for thousands of subscriptions is refused
        RealtimeClient greedy(m_backend);
        QJsonArray many;
        for (int i = 0; i < 5000; ++i)
            many.append(notesOfNobody);
        const QJsonObject tooMany = greedy.join("realtime:many", m_token, many, "z");
        QCOMPARE(tooMany.value("payload").toObject().value("status").toString(), QStringLiteral("error"));
        verifyStillServing();
    }

    void aRealtimeSocketThatNeverReadsIsCut()
    {
        // GIVEN a realtime socket that joins the feed of its user's notes and then reads nothing
        QTcpSocket socket;
        // Qt takes no more than this from the kernel, so what the client does not read piles up at the server.
        socket.setReadBufferSize(1024);
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_backend.url().port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /realtime/v1/websocket?apikey=" + m_backend.anonKey().toUtf8()
                     + "&vsn=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QByteArray handshake;
        while (!handshake.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
            handshake += socket.readAll();
        QVERIFY(handshake.startsWith("HTTP/1.1 101"));
        const QJsonObject join{{"topic", "realtime:never-reads"},
                               {"event", "phx_join"},
                               {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes",
                                                                               QJsonArray{QJsonObject{{"event", "*"},
                                                                                                      {"schema", "public"},
                                                                                                      {"table", "notes"}}}}}},
                                                       {"access_token", m_token}}},
                               {"ref", "1"},
                               {"join_ref", "1"}};
        socket.write(webSocketTextFrame(QJsonDocument(join).toJson(QJsonDocument::Compact)));
        QVERIFY(socket.waitForBytesWritten(5000));
        QTest::qWait(300);
        // WHEN the user's notes change many times over
        for (int batch = 0; batch < 12; ++batch) {
            QJsonArray notes;
            for (int i = 0; i < 1000; ++i)
                notes.append(QJsonObject{{"title", QStringLiteral("Change %1 of batch %2 ").arg(i).arg(batch) + QString(200, u'x')}});
            QCOMPARE(m_backend.requestJson("POST", "/rest/v1/notes", notes, m_token).status, 201);
        }
        // THEN the server has cut that socket rather than hold what it does not read, and serves on
        verifyStillServing();
        socket.setReadBufferSize(0);
        QElapsedTimer waited;
        waited.start();
        while (socket.state() == QAbstractSocket::ConnectedState && waited.elapsed() < 10'000) {
            socket.waitForReadyRead(200);
            socket.readAll();
        }
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m_backend.request("DELETE", "/rest/v1/notes?title=like.Change*", {}, m_token).status / 100, 2);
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

QTEST_GUILESS_MAIN(TestBackendHostile)
#include "tst_backend_hostile.moc"
