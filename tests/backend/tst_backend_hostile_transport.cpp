#include "backend_fixture.h"
#include "plain_client.h"
#include "raw_client.h"
#include "realtime_client.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

using corvella::test::BackendFixture;

namespace {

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

// A second client address beside 127.0.0.1, where the fixture's own requests come from.
const QHostAddress kGreedyAddress(QStringLiteral("127.0.0.2"));

// A server whose per-client shares are small: 6 connections, of them at most 4 idle and 4 WebSockets, well
// below the 16 of the whole server.
QStringList smallClientShares()
{
    return {"--http-max-connections", "16", "--http-max-connections-per-client", "6", "--http-max-idle-per-client", "4",
            "--http-max-websockets-per-client", "4"};
}

// Opens one connection of the kind ("idle", "slow head" or "websocket") from the greedy address: whether the
// server holds it (false when it refused it at once with 503).
bool opensAndIsHeld(RawClient &client, const QString &kind, const QString &anonKey)
{
    if (kind == QLatin1String("websocket"))
        return client.upgrade("/realtime/v1/websocket?apikey=" + anonKey.toUtf8() + "&vsn=1.0.0") == 101;
    if (kind == QLatin1String("slow head"))
        client.send("GET /generate_204 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    // A refusal comes at once; a held socket gets nothing.
    return client.status(300) != 503;
}

QByteArray codeRequest(const QString &email, const QString &anonKey)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"email", email}}).toJson(QJsonDocument::Compact);
    return head("POST", "/auth/v1/otp",
                "apikey: " + anonKey.toUtf8() + "\r\nAuthorization: Bearer " + anonKey.toUtf8()
                    + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n")
           + body;
}

} // namespace

// Hostile clients at the level of connections: heads, bodies and sockets that are too big, too slow, too many
// or never read. Each gets a clear refusal or a closed connection while the server keeps answering everyone else.
class TestBackendHostileTransport : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;
    PlainClient m_plain{m_backend, {}};
    const QString &m_token = m_plain.token;

private slots:
    void initTestCase() { QVERIFY(m_plain.start()); }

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
        QTest::newRow("two different lengths")
            << QList<QByteArray>{head("POST", "/generate_204", "Content-Length: 5\r\nContent-Length: 2\r\n") + "hello"} << 400;
        QTest::newRow("two different lengths, the longer second")
            << QList<QByteArray>{head("POST", "/generate_204", "Content-Length: 2\r\nContent-Length: 5\r\n") + "hello"} << 400;
        QTest::newRow("the same length twice")
            << QList<QByteArray>{head("POST", "/generate_204", "Content-Length: 5\r\nContent-Length: 5\r\n") + "hello"} << 204;
        const auto chunkedWithSize = [](const QByteArray &sizeLine) {
            return QList<QByteArray>{head("POST", "/generate_204", "Transfer-Encoding: chunked\r\n"),
                                     sizeLine + "\r\nab\r\n0\r\n\r\n"};
        };
        QTest::newRow("chunk size with a 0x prefix") << chunkedWithSize("0x2") << 400;
        QTest::newRow("chunk size with a 0X prefix") << chunkedWithSize("0X2") << 400;
        QTest::newRow("chunk size with a plus sign") << chunkedWithSize("+2") << 400;
        QTest::newRow("chunk size after a space") << chunkedWithSize(" 2") << 400;
        QTest::newRow("empty chunk size") << chunkedWithSize(";ext=1") << 400;
        QTest::newRow("chunk size with an extension") << chunkedWithSize("2;name=value") << 204;
        QTest::newRow("chunk size in upper-case hex") << QList<QByteArray>{head("POST", "/generate_204", "Transfer-Encoding: chunked\r\n"),
                                                                          "A\r\n0123456789\r\n0\r\n\r\n"}
                                                      << 204;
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
        QVERIFY(m_plain.isAnswered());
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

    void closedWebSocketsGiveTheirSlotsBack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("validKey");
        QTest::addColumn<bool>("serverOrigin");
        QTest::newRow("closed by the client") << QStringLiteral("/realtime/v1/websocket") << true << true;
        QTest::newRow("closed by the server for a wrong key") << QStringLiteral("/realtime/v1/websocket") << false << true;
        QTest::newRow("closed by the client on the relay") << QStringLiteral("/sbr/realtime/v1/websocket") << true << false;
    }
    void closedWebSocketsGiveTheirSlotsBack()
    {
        QFETCH(QString, path);
        QFETCH(bool, validKey);
        QFETCH(bool, serverOrigin);
        // GIVEN a server that holds at most 3 connections at once
        BackendFixture tight({"--http-max-connections", "3"});
        QVERIFY(tight.start());
        QUrl url = serverOrigin ? tight.url() : tight.relayOrigin();
        url.setScheme("ws");
        url.setPath(path);
        url.setQuery("apikey=" + (validKey ? tight.anonKey() : QStringLiteral("not-a-key")) + "&vsn=1.0.0");
        // WHEN many more WebSockets than that are opened and closed, one after the other
        for (int i = 0; i < 8; ++i) {
            QWebSocket socket;
            QSignalSpy connected(&socket, &QWebSocket::connected);
            QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
            socket.open(url);
            QVERIFY2(connected.wait(5000), qPrintable(QStringLiteral("socket %1 was not upgraded").arg(i)));
            if (validKey)
                socket.close();
            QVERIFY(disconnected.count() > 0 || disconnected.wait(5000));
            // THEN each closed socket's slot is free again for whoever comes next
            QTRY_COMPARE_WITH_TIMEOUT(tight.request("GET", "/generate_204").status, 204, 5000);
        }
    }

    void oneClientGetsOnlyItsShareOfTheSockets_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("held");
        const auto times = [](int count, const QString &kind) { return QStringList(count, kind); };
        QTest::newRow("idle sockets") << times(20, "idle") << 4;
        QTest::newRow("heads that never end") << times(20, "slow head") << 4;
        QTest::newRow("WebSockets") << times(20, "websocket") << 4;
        QTest::newRow("WebSockets, then idle sockets") << times(10, "websocket") + times(10, "idle") << 6;
        // Every connection starts out idle, so a full share of idle ones leaves no room for a WebSocket.
        QTest::newRow("idle sockets, then WebSockets") << times(10, "idle") + times(10, "websocket") << 4;
    }
    void oneClientGetsOnlyItsShareOfTheSockets()
    {
        QFETCH(QStringList, opened);
        QFETCH(int, held);
        // GIVEN a server with small shares for each client
        BackendFixture shared(smallClientShares());
        QVERIFY(shared.start());
        // WHEN one client address opens more sockets than the whole server holds
        std::vector<std::unique_ptr<RawClient>> greedy;
        int heldByServer = 0;
        for (const QString &kind : opened) {
            greedy.push_back(std::make_unique<RawClient>(shared.url().port(), kGreedyAddress));
            QVERIFY(greedy.back()->isConnected());
            if (opensAndIsHeld(*greedy.back(), kind, shared.anonKey()))
                ++heldByServer;
        }
        // THEN the server holds no more than its share and refuses the rest plainly
        QCOMPARE(heldByServer, held);
        // AND every other client is still answered
        QCOMPARE(shared.request("GET", "/generate_204").status, 204);
        QVERIFY(!shared.signInWithCode("other@example.com").isEmpty());
    }

    void anotherClientIsAnsweredBesideAGreedyOne()
    {
        // GIVEN a server with small shares for each client and 5 codes a minute for each client address
        QStringList options = smallClientShares();
        options << "--auth-max-codes-per-client" << "5";
        BackendFixture shared(options);
        QVERIFY(shared.start());
        const quint16 port = shared.url().port();
        // WHEN one client floods code requests past what the whole server sends in a minute
        RawClient flood(port, kGreedyAddress);
        QVERIFY(flood.isConnected());
        int sent = 0;
        int refused = 0;
        for (int i = 0; i < 1250; ++i) {
            const int status = flood.exchange(codeRequest(QStringLiteral("greedy%1@example.com").arg(i), shared.anonKey()));
            sent += status == 200;
            refused += status == 429;
        }
        QCOMPARE(sent, 5);
        QCOMPARE(refused, 1245);
        // AND holds every socket it may, and asks for more
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 10; ++i) {
            held.push_back(std::make_unique<RawClient>(port, kGreedyAddress));
            opensAndIsHeld(*held.back(), "websocket", shared.anonKey());
        }
        for (int i = 0; i < 20; ++i) {
            held.push_back(std::make_unique<RawClient>(port, kGreedyAddress));
            opensAndIsHeld(*held.back(), "idle", shared.anonKey());
        }
        // AND keeps asking for codes, a thousand requests sent at once without waiting for their answers
        QByteArray pipelined;
        for (int i = 0; i < 1000; ++i)
            pipelined += codeRequest(QStringLiteral("greedy-more%1@example.com").arg(i), shared.anonKey());
        flood.send(pipelined);
        // THEN another client signs in and lists its notes, each within a second
        QElapsedTimer answered;
        answered.start();
        const QString token = shared.signInWithCode("someone-else@example.com");
        QVERIFY(!token.isEmpty());
        QVERIFY2(answered.elapsed() < 1000, qPrintable(QStringLiteral("sign-in took %1 ms").arg(answered.elapsed())));
        answered.restart();
        QCOMPARE(shared.request("GET", "/rest/v1/notes?select=id", {}, token).status, 200);
        QVERIFY2(answered.elapsed() < 1000, qPrintable(QStringLiteral("the note list took %1 ms").arg(answered.elapsed())));
    }

    void aKeepAliveConnectionBeyondTheIdleShareIsClosedAfterItsAnswer()
    {
        BackendFixture shared(smallClientShares());
        QVERIFY(shared.start());
        const quint16 port = shared.url().port();
        // GIVEN a client whose request is answered late
        QVERIFY(shared.injectFault(QJsonObject{{"path", "/generate_204"}, {"delay_ms", 3000}, {"count", 1}}));
        RawClient busy(port, kGreedyAddress);
        busy.send(head("GET", "/generate_204"));
        QTest::qWait(200);
        // AND that meanwhile fills its share of idle sockets
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 4; ++i) {
            idle.push_back(std::make_unique<RawClient>(port, kGreedyAddress));
            QVERIFY(opensAndIsHeld(*idle.back(), "idle", shared.anonKey()));
        }
        // WHEN the answer comes THEN its connection is closed rather than kept as a fifth idle one
        QCOMPARE(busy.status(), 204);
        QVERIFY(busy.closedWithin(2000));
        // AND once the share has room again, an answered connection stays open for the next request
        idle.pop_back();
        QTest::qWait(200);
        RawClient again(port, kGreedyAddress);
        QCOMPARE(again.exchange(head("GET", "/generate_204")), 204);
        QVERIFY(!again.closedWithin(300));
        QCOMPARE(again.exchange(head("GET", "/generate_204")), 204);
    }

    void aUserGetsOnlyItsShareOfTheConnections()
    {
        // GIVEN a server where one user's requests may hold 2 connections
        BackendFixture shared({"--http-max-connections-per-user", "2"});
        QVERIFY(shared.start());
        const quint16 port = shared.url().port();
        const QString ada = shared.signInWithCode("ada@example.com");
        const QString bea = shared.signInWithCode("bea@example.com");
        const auto notesOf = [&shared](const QString &token) {
            return head("GET", "/rest/v1/notes?select=id",
                        "apikey: " + shared.anonKey().toUtf8() + "\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n");
        };
        // Each from an address of its own, so that only the user's share can refuse them.
        const auto clientFrom = [port](const char *address) { return std::make_unique<RawClient>(port, QHostAddress(QLatin1String(address))); };
        auto first = clientFrom("127.0.0.2");
        auto second = clientFrom("127.0.0.3");
        auto third = clientFrom("127.0.0.4");
        QCOMPARE(first->exchange(notesOf(ada)), 200);
        QCOMPARE(second->exchange(notesOf(ada)), 200);
        // WHEN the user asks on a third connection THEN it is refused
        QCOMPARE(third->exchange(notesOf(ada)), 503);
        // AND the user's own connections still serve it, and another user's is served
        QCOMPARE(first->exchange(notesOf(ada)), 200);
        auto fourth = clientFrom("127.0.0.4");
        QCOMPARE(fourth->exchange(notesOf(bea)), 200);
        // AND once one of the user's connections closes, a new one serves the user again
        second.reset();
        QTest::qWait(200);
        auto fifth = clientFrom("127.0.0.5");
        QCOMPARE(fifth->exchange(notesOf(ada)), 200);
    }

    void aUserGetsOnlyItsShareOfTheRealtimeSockets()
    {
        // GIVEN a server where one user may hold 2 realtime sockets
        BackendFixture shared({"--http-max-websockets-per-user", "2"});
        QVERIFY(shared.start());
        const QString ada = shared.signInWithCode("ada@example.com");
        const QString bea = shared.signInWithCode("bea@example.com");
        const QJsonArray notes{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "notes"}}};
        const auto joined = [&notes](RealtimeClient &client, const QString &topic, const QString &token) {
            return client.join(topic, token, notes, topic).value("payload").toObject().value("status").toString() == QLatin1String("ok");
        };
        RealtimeClient first(shared);
        RealtimeClient second(shared);
        RealtimeClient third(shared);
        QVERIFY(first.connected() && second.connected() && third.connected());
        QVERIFY(joined(first, "realtime:a1", ada));
        QVERIFY(joined(second, "realtime:a2", ada));
        // WHEN the user joins on a third socket THEN it is refused
        QVERIFY(!joined(third, "realtime:a3", ada));
        // AND the user's sockets still take more of its channels, and another user joins on the third
        QVERIFY(joined(first, "realtime:a4", ada));
        QVERIFY(joined(third, "realtime:b1", bea));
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
        QVERIFY(m_plain.isAnswered());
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
        QVERIFY(m_plain.isAnswered());
        socket.setReadBufferSize(0);
        QElapsedTimer waited;
        waited.start();
        while (socket.state() == QAbstractSocket::ConnectedState && waited.elapsed() < 10'000) {
            socket.waitForReadyRead(200);
            socket.readAll();
        }
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }
};

QTEST_GUILESS_MAIN(TestBackendHostileTransport)
#include "tst_backend_hostile_transport.moc"
