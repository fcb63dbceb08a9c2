#include "api_test_harness.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace corvella;
using namespace corvella::test;

namespace {

// What one stream delivered, in order, and the exception that ended it, or null after a normal
// end. Both can be filled: events that came before a failure are kept.
struct Collected
{
    QList<DocStreamEvent> events;
    std::exception_ptr failure;

    QString text() const
    {
        // Events without text, such as the meta event of a document, add nothing to the result.
        QString all;
        for (const DocStreamEvent &event : events)
            all += event.text.value_or(QString());
        return all;
    }
};

// Reads until next() gives an empty optional, the normal end, or throws. The exception is stored
// instead of passed on, so a test can check the events and the failure together. The stream is not
// owned, so the caller must keep it alive until the task has finished.
QCoro::Task<Collected> collect(ApiStream *stream)
{
    Collected collected;
    try {
        for (;;) {
            const std::optional<DocStreamEvent> event = co_await stream->next();
            if (!event)
                break;
            collected.events.append(*event);
        }
    } catch (...) {
        collected.failure = std::current_exception();
    }
    co_return collected;
}

// Gives the status of a FunctionError, and -1 both for no failure and for another kind of
// exception. A test that must tell those two apart has to look at the failure itself.
int streamFunctionStatusOf(const std::exception_ptr &failure)
{
    if (!failure)
        return -1;
    try {
        // An exception_ptr does not reveal its type; throwing it again and catching it is how to
        // get at the error.
        std::rethrow_exception(failure);
    } catch (const FunctionError &error) {
        return error.status();
    } catch (...) {
    }
    return -1;
}


// A server that takes requests and answers none of them until the test says so.
class SlowServer : public QObject
{
public:
    SlowServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several connections, so the queue is emptied each time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Collected across reads because a request can arrive in pieces. The blank
                    // line that ends the HTTP headers, which holding() looks for, may be split
                    // between two of them.
                    m_received += socket->readAll();
                    // Remembers the socket that sent data last; that is the one answer() writes
                    // to.
                    m_waiting = socket;
                });
            }
        });
    }
    // Without a port argument the system picks a free one. url() reads it back, so it is useful
    // only after this call.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // A request has arrived and waits for its answer.
    bool holding() const { return m_waiting && m_received.contains("\r\n\r\n"); }
    void answer(const QByteArray &reply)
    {
        if (m_waiting) {
            m_waiting->write(reply);
            // Pushes the reply out now instead of waiting for the next turn of the event loop.
            m_waiting->flush();
        }
    }

private:
    QTcpServer m_server;
    // Turns null when the socket is deleted, so a late answer() does nothing instead of writing
    // through a dead pointer.
    QPointer<QTcpSocket> m_waiting;
    QByteArray m_received;
};

} // namespace

// The assistant answer and the generated document, streamed from the stand-in.
class TestApiStreams : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Runs before every test function and every data row, so each starts from a reset backend
    // although the server is started once.
    void init() { QVERIFY(m_backend.reset()); }

    void chatAnswerArrivesPieceByPiece()
    {
        ApiHarness h(m_backend);
        const QString userId = h.signIn();
        // A conversation over all notes, and a Burmese note the question shares a word with.
        const QString sessionId = QStringLiteral("5d0c5e7a-1b2c-4d3e-8f40-000000000c01");
        // Needs the sign-in above, since the row carries the user's id.
        run(h.client->from("notes").insert(QJsonObject{{"user_id", userId}, {"title", "မှတ်စု"},
                                                        {"original_text", "မင်္ဂလာပါ ခင်ဗျာ။"}}).execute());
        run(h.client->from("chat_sessions").insert(QJsonObject{{"id", sessionId}, {"user_id", userId}, {"scope", "all"}}).execute());
        auto stream = h.assistant->chatMessage(true, std::nullopt, QStringLiteral("မင်္ဂလာပါ"), false, sessionId);
        // Nothing goes out before someone listens.
        QTest::qWait(50);
        QVERIFY(h.bodiesOf("chat-messages").isEmpty());

        const Collected got = run(collect(stream.get()));
        QVERIFY(!got.failure);
        // The stand-in sends five-byte pieces, which cut Burmese characters apart on the wire.
        QVERIFY(got.events.size() > 3);
        const QString text = got.text();
        QVERIFY(text.startsWith(QStringLiteral("သင့်မှတ်စုများထဲမှ")));
        QVERIFY(text.contains(QStringLiteral("- မင်္ဂလာပါ ခင်ဗျာ။")));
        QVERIFY(text.contains(QStringLiteral("##SOURCES_JSON##")));
        // A Burmese character takes three bytes in UTF-8, so a five-byte piece starting on a
        // character ends two bytes into the next. Decoding each piece by itself would put
        // replacement characters into the text.
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        for (const DocStreamEvent &event : got.events) {
            QVERIFY(!event.meta);
            // A piece that completes no character must not surface as an empty event.
            QVERIFY(!event.text->isEmpty());
        }
        QVERIFY(stream->isFinished());
    }

    // A status of 0 means that the stream ends without a failure, and an empty text means that no
    // event is expected.
    void chatRepliesThatAreNotStreams_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");

        QTest::newRow("plain text arrives as one piece")
            << QJsonObject{{"status", 200}, {"text", "Whole answer"}, {"content_type", "text/plain"}} << "Whole answer" << 0;
        QTest::newRow("a JSON object brings nothing") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"a", 1}}}} << "" << 0;
        QTest::newRow("an error status fails the stream") << QJsonObject{{"status", 500}, {"body", QJsonObject{{"error", "down"}}}}
                                                          << "" << 500;
    }

    void chatRepliesThatAreNotStreams()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, text);
        QFETCH(int, status);
        ApiHarness h(m_backend);
        h.signIn();
        // The rows leave the function name out; adding it here ties the fault to the chat
        // endpoint.
        fault.insert("function", "chat-messages");
        QVERIFY(m_backend.injectFault(fault));
        auto stream = h.assistant->chatMessage(false, std::nullopt, QStringLiteral("Hi"), false, QStringLiteral("c1"));
        const Collected got = run(collect(stream.get()));
        QCOMPARE(got.text(), text);
        // Counts events as well as text, because an empty event would leave the joined text
        // unchanged. "Whole answer" expects 1 event, "" expects 0.
        QCOMPARE(got.events.size(), text.isEmpty() ? 0 : 1);
        // Translates the table's 0 into the helper's -1 for no failure, while 500 is compared as
        // it is.
        QCOMPARE(streamFunctionStatusOf(got.failure), status == 0 ? -1 : status);
    }

    void cancellingTheChatStreamEndsIt()
    {
        ApiHarness h(m_backend);
        h.signIn();
        // The 300 ms between pieces leave room to cancel after the first and before the second.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 200},
                                                  {"chunks", QJsonArray{"one ", "two ", "three"}}, {"interval_ms", 300}}));
        auto stream = h.assistant->chatMessage(false, std::nullopt, QStringLiteral("Hi"), false, QStringLiteral("c1"));
        // Set up before listen(), so the first event cannot slip past the spy.
        QSignalSpy events(stream.get(), &ApiStream::event);
        stream->listen();
        QTRY_COMPARE(events.size(), 1);
        stream->cancel();
        QVERIFY(stream->isFinished());
        // Cancelling counts as an ordinary end, not as an error.
        QVERIFY(!stream->error());
        // Waits longer than the 300 ms interval: a second piece that still got through would have
        // raised the count by now.
        QTest::qWait(400);
        QCOMPARE(events.size(), 1);
    }

    void documentStreamStartsWithItsSession()
    {
        ApiHarness h(m_backend);
        h.signIn();
        // The stand-in writes drafts only from the caller's own notes; "n1" is nobody's, so the hooks stream one.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "generate-document"}, {"status", 200}, {"content_type", "text/plain"},
                                                  {"headers", QJsonObject{{"x-session-id", "d-1"}}},
                                                  {"chunks", QJsonArray{"# Minutes\n\n", "မှတ်စုမှ ", "ထုတ်ထားသော စာတမ်း။\n"}}, {"interval_ms", 30}}));
        auto stream = h.assistant->generateDocumentStream(QStringLiteral("minutes"), QStringLiteral("Minutes"), std::nullopt,
                                                    QStringLiteral("my"), QStringLiteral("n1"), QStringLiteral("s1"));
        const Collected got = run(collect(stream.get()));
        QVERIFY(!got.failure);
        // At least three events: the meta event and two or more pieces of text, so the document
        // did not arrive in one lump.
        QVERIFY(got.events.size() > 2);
        QVERIFY(got.events.first().meta);
        // The id comes from the x-session-id header of the reply, which is known before any of the
        // body.
        QVERIFY(got.events.first().sessionId && !got.events.first().sessionId->isEmpty());
        QVERIFY(!got.events.first().text);
        for (qsizetype i = 1; i < got.events.size(); ++i)
            QVERIFY(!got.events.at(i).meta && !got.events.at(i).sessionId);
        QVERIFY(got.text().startsWith(QStringLiteral("# Minutes")));
        QVERIFY(got.text().contains(QStringLiteral("မှတ်စုမှ ထုတ်ထားသော စာတမ်း။")));
        QVERIFY(!got.text().contains(QChar::ReplacementCharacter));

        // Its own connection, along the route, with the bearer token and no origin headers.
        QCOMPARE(h.rewritten.size(), 1);
        QCOMPARE(h.rewritten.first().path(), QStringLiteral("/functions/v1/generate-document"));
        QCOMPARE(h.streamHttp->sent.size(), 1);
        const HttpRequest &sent = h.streamHttp->sent.first();
        QCOMPARE(sent.request.rawHeader("Authorization"), "Bearer " + h.client->auth().currentSession()->accessToken.toUtf8());
        QCOMPARE(sent.request.rawHeader("apikey"), m_backend.anonKey().toUtf8());
        QVERIFY(!sent.request.hasRawHeader("X-Corvella-Device-Id"));
        // Compares the whole body, so an extra key fails too. The argument passed as std::nullopt
        // must leave no key behind, not a null value.
        QCOMPARE(QJsonDocument::fromJson(sent.body).object(),
                 (QJsonObject{{"noteId", "n1"}, {"styleId", "s1"}, {"actionKey", "minutes"}, {"actionLabel", "Minutes"},
                              {"language", "my"}, {"stream", true}}));
        // The client's ordinary connection saw no such request; the stream went through streamHttp
        // alone.
        QVERIFY(h.http->to(QStringLiteral("/functions/v1/generate-document")).isEmpty());
    }

    void documentStreamMetaWithoutText()
    {
        ApiHarness h(m_backend);
        h.signIn();
        // An empty body with a session header: the header alone must still produce the meta event,
        // and no empty text event may follow it.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "generate-document"}, {"status", 200}, {"text", ""},
                                                  {"content_type", "text/event-stream"}, {"headers", QJsonObject{{"x-session-id", "doc-7"}}}}));
        auto stream = h.assistant->generateDocumentStream(std::nullopt, QStringLiteral("L"), std::nullopt, QStringLiteral("en"),
                                                    QStringLiteral("n1"), std::nullopt);
        const Collected got = run(collect(stream.get()));
        QVERIFY(!got.failure);
        QCOMPARE(got.events.size(), 1);
        QCOMPARE(got.events.first(), DocStreamEvent::metaEvent(QStringLiteral("doc-7")));
    }

    void aClientDestroyedMidRequestLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("the streamed document") << true;
        QTest::newRow("a function call") << false;
    }
    void aClientDestroyedMidRequestLeavesNothingBehind()
    {
        QFETCH(bool, streamed);
        // GIVEN a client with its own connections, and a request it sent to a server that is slow to answer
        SlowServer server;
        QVERIFY(server.listen());
        BackendClientOptions options;
        options.url = server.url();
        options.publicKey = QStringLiteral("anon");
        options.sessionStorage = std::make_shared<InMemorySessionStorage>();
        // Keeps timed refreshes from adding traffic to a server that answers nothing by itself.
        options.auth.autoRefreshToken = false;
        BackendClient client(options);
        run(client.initialize());
        ApiClientOptions apiOptions;
        apiOptions.deviceId = [] { return deviceIdAfter(std::chrono::milliseconds(0), QStringLiteral("device-42")); };
        auto api = std::make_unique<ApiClient>(client, apiOptions);
        auto assistant = std::make_unique<AssistantApi>(*api);
        auto noteText = std::make_unique<NoteTextApi>(*api);
        std::unique_ptr<ApiStream> stream;
        std::optional<Collected> collected;
        // The coroutines below write to these locals through references, so the function has to
        // wait for them to end before it returns.
        bool callEnded = false;
        std::exception_ptr callFailure;
        if (streamed) {
            stream = assistant->generateDocumentStream(std::nullopt, QStringLiteral("L"), std::nullopt,
                                                       QStringLiteral("en"), QStringLiteral("n1"), std::nullopt);
            // Started without being awaited: a QCoro task runs at once up to its first suspension,
            // and the test goes on from there. The lambda captures nothing because its temporary
            // object dies with this statement, while parameters are kept in the coroutine frame.
            [](ApiStream *reading, std::optional<Collected> &out) -> QCoro::Task<void> {
                out = co_await collect(reading);
            }(stream.get(), collected);
        } else {
            [](NoteTextApi *api, bool &ended, std::exception_ptr &failure) -> QCoro::Task<void> {
                try {
                    co_await api->refine(QStringLiteral("en"), std::nullopt, QStringLiteral("hello"));
                } catch (...) {
                    failure = std::current_exception();
                }
                // Set after success and after failure alike, so the wait below can tell a call
                // that ended from one that hangs.
                ended = true;
            }(noteText.get(), callEnded, callFailure);
        }
        // Tearing down before the request has reached the server would test a different case, so
        // this wait comes first.
        QTRY_VERIFY_WITH_TIMEOUT(server.holding(), 10000);

        // WHEN the families and the client go, as the app's scope ends them, before the answer comes
        assistant.reset();
        // The families were built on *api, so they go before it.
        noteText.reset();
        api.reset();
        // Lets the event loop run whatever the teardown has queued before the answer is sent.
        QTest::qWait(50);
        // A 401 is the reply that otherwise starts the session check, so leftover handling would
        // reach for the destroyed ApiClient. The Content-Length of 2 matches the body "{}".
        server.answer("HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");

        // THEN the request ends as failed, touching nothing of what went
        if (streamed) {
            QTRY_VERIFY_WITH_TIMEOUT(collected.has_value(), 10000);
            // The reader must be released with a failure; a stream that merely ended would look
            // like an empty document.
            QVERIFY(collected->failure);
            QVERIFY(collected->events.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(callEnded, 10000);
            QVERIFY(callFailure);
        }
    }

    void documentStream401StartsTheSessionCheck()
    {
        ApiHarness h(m_backend);
        h.signIn();
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "generate-document"}, {"status", 401},
                                                  {"body", QJsonObject{{"message", "Invalid JWT"}}}}));
        auto stream = h.assistant->generateDocumentStream(std::nullopt, QStringLiteral("L"), std::nullopt, QStringLiteral("en"),
                                                    QStringLiteral("n1"), std::nullopt);
        const Collected got = run(collect(stream.get()));
        QCOMPARE(streamFunctionStatusOf(got.failure), 401);
        try {
            // Reached only when the comparison above held, so the failure is set and is a
            // FunctionError. Throwing a null exception_ptr would be undefined.
            std::rethrow_exception(got.failure);
        } catch (const FunctionError &error) {
            QCOMPARE(error.details().value<QJsonValue>().toObject().value("message"), QJsonValue("Invalid JWT"));
        }
        QVERIFY(got.events.isEmpty());
        // The refresh may come after the stream has already failed, so its count is waited for
        // instead of read once.
        QTRY_COMPARE(h.refreshes(), 1);
        // The check renews the session but does not send the document request a second time.
        QCOMPARE(h.streamHttp->sent.size(), 1);
    }
};

// Runs the tests with an event loop but no GUI, which the sockets, timers and coroutines here rely
// on.
QTEST_GUILESS_MAIN(TestApiStreams)
#include "tst_api_streams.moc"
