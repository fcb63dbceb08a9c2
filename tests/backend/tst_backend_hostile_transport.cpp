#include "backend_fixture.h"
#include "plain_client.h"
#include "realtime_client.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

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
