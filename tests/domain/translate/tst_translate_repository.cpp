/*
 * Drives the translate repository over real HTTP against a local backend. Conversations and turns
 * are made through the translate function, clips are put straight into the bucket, and the
 * repository then has to read or delete them. The client sends through a recording HTTP client, so
 * the tests can check both the resulting data and which requests were needed. One signed-in client
 * serves the whole run; tables, faults and the request log are reset before each test.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "domain/translate/data/translate_repository.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Sends through the plain client and remembers every request, so a test can tell which calls were made.
class TranslateRecordingHttp : public HttpClient
{
public:
    // The line is logged before the request goes out, so a request that fails is recorded as well.
    QNetworkReply *send(HttpRequest request) override
    {
        // Verb and path make one line, such as "DELETE /rest/v1/translate_sessions". The query is
        // left out, so filters do not show up in comparisons.
        sent.append(request.verb + ' ' + request.request.url().path().toUtf8());
        return m_inner.send(std::move(request));
    }
    int count(const QByteArray &verbAndPathStart) const
    {
        // Matching is by the start of the line: one bucket's path also covers requests for single
        // objects below it.
        int n = 0;
        for (const QByteArray &line : sent)
            n += line.startsWith(verbAndPathStart) ? 1 : 0;
        return n;
    }
    QList<QByteArray> sent;

private:
    NetworkHttpClient m_inner;
};

} // namespace

// The translate repository against the stand-in backend: conversations and turns as the translate function
// stores them, and deleting a conversation with every one of its voice clips.
class TestTranslateRepository : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    // Shared with the signed-in client and with the guest client of the last test, so the requests
    // of both land in one log.
    std::shared_ptr<TranslateRecordingHttp> m_http = std::make_shared<TranslateRecordingHttp>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<TranslateRepository> m_repo;

    // One turn through the translate function; the stand-in takes a short text body as what was said.
    QString sayTurn(const QString &words, const std::optional<QString> &sessionId = std::nullopt)
    {
        // Every call takes a fresh request id, so two turns with the same words are still two
        // requests.
        QJsonObject body{{"requestId", test::newId()}, {"myLang", "my"}, {"theirLang", "th"}, {"langA", "my"},
                         {"langB", "th"}, {"expected", "a"}, {"speaker", "female"},
                         {"audio", QString::fromLatin1(words.toUtf8().toBase64())}, {"mimeType", "audio/mp4"}, {"durationS", 1.5}};
        // Without an id the function opens a new conversation; with one, the turn is added to it.
        // The reply names the conversation in both cases.
        if (sessionId)
            body.insert("sessionId", *sessionId);
        FunctionInvokeOptions options;
        options.body = body;
        const FunctionResponse reply = awaitTask(m_client->functions().invoke(QStringLiteral("translate-turn"), options));
        return std::get<QJsonValue>(reply.data).toObject().value("sessionId").toString();
    }
    void storeClips(const QString &sessionId, int count)
    {
        // Uploads go through the recorded client too, but as POST requests to object paths, so
        // they do not disturb the counts of listings and deletions.
        const StorageBucket bucket = m_client->storage().from(TranslateRepository::kBucket);
        for (int i = 0; i < count; ++i)
            awaitTask(bucket.upload(QStringLiteral("%1/%2/clip-%3.mp3").arg(m_userId, sessionId).arg(i, 3, 10, QLatin1Char('0')),
                                    QByteArray("ID3 clip"), FileOptions{QStringLiteral("audio/mpeg")}));
    }
    int clipsLeft(const QString &sessionId)
    {
        // Asks the backend directly with the service key, past the recorded client, so checking
        // the clips never changes the request counts. The limit of 1000 is well above the 150
        // clips stored at most, so one listing shows them all.
        const auto reply = m_backend.requestJson("POST", "/storage/v1/object/list/translate-audio",
                                                 QJsonObject{{"prefix", m_userId + "/" + sessionId}, {"limit", 1000}},
                                                 m_backend.serviceKey());
        return int(reply.array().size());
    }

private slots:
    void initTestCase()
    {
        // The backend has to run before the client can sign in, and signing in fills m_userId,
        // which the clip paths need.
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, "ada@example.com", m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
        m_repo = std::make_unique<TranslateRepository>(m_client.get());
    }

    void init()
    {
        // Faults go first, as clearing the table is itself a request that one could hit. The log
        // is emptied last so that this cleanup is not counted.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"translate_sessions"});
        m_http->sent.clear();
    }

    void aStoredTurnReadsBackThroughItsConversation()
    {
        const QString sessionId = sayTurn("good morning");
        QVERIFY(!sessionId.isEmpty());
        QCOMPARE(sayTurn("how are you", sessionId), sessionId);

        const QList<TranslateTurn> turns = awaitTask(m_repo->turns(sessionId));
        QCOMPARE(turns.size(), 2);
        QCOMPARE(turns.at(0).heard, "good morning");
        QCOMPARE(turns.at(0).translation, "[th] good morning");
        QCOMPARE(turns.at(1).fromLang, "my");
        QCOMPARE(turns.at(1).toLang, "th");
        QCOMPARE(turns.at(1).durationS, 1.5);

        const std::optional<TranslateSession> session = awaitTask(m_repo->session(sessionId));
        QVERIFY(session);
        QCOMPARE(session->turnCount, 2);
        // The title comes from the first turn; the second one did not replace it.
        QCOMPARE(session->title, QStringLiteral("good morning"));
        QCOMPARE(awaitTask(m_repo->latest())->id, sessionId);
        QCOMPARE(awaitTask(m_repo->sessions()).size(), 1);
    }

    void sessionsComeNewestFirst()
    {
        const QString older = sayTurn("first one");
        const QString newer = sayTurn("second one");
        // A further turn in the older conversation moves it to the front, so the order follows the
        // last change, not the creation.
        sayTurn("older again", older);
        const QList<TranslateSession> sessions = awaitTask(m_repo->sessions());
        QCOMPARE(sessions.size(), 2);
        QCOMPARE(sessions.first().id, older);
        QCOMPARE(sessions.last().id, newer);
    }

    void noRowsGiveNone()
    {
        QVERIFY(!awaitTask(m_repo->latest()));
        QVERIFY(!awaitTask(m_repo->session(test::newId())));
        QVERIFY(awaitTask(m_repo->turns(test::newId())).isEmpty());
    }

    void deletingRemovesEveryClipPageByPage()
    {
        // GIVEN a conversation with more clips than one listing holds
        const QString sessionId = sayTurn("many clips");
        // The clips are numbered clip-000 to clip-149.
        storeClips(sessionId, 150);
        QCOMPARE(clipsLeft(sessionId), 150);
        const TranslateSession session = *awaitTask(m_repo->session(sessionId));
        // WHEN it is deleted THEN its clips, its row and its turns are gone
        awaitTask(m_repo->remove(session));
        QCOMPARE(clipsLeft(sessionId), 0);
        QVERIFY(!awaitTask(m_repo->session(sessionId)));
        QVERIFY(awaitTask(m_repo->turns(sessionId)).isEmpty());
        // Two delete requests for 150 clips show that they went page by page, neither one by one
        // nor in a single call.
        QCOMPARE(m_http->count("DELETE /storage/v1/object/translate-audio"), 2);
    }

    void anEmptyFolderIsNotAskedToRemoveAnything()
    {
        const TranslateSession session = *awaitTask(m_repo->session(sayTurn("no clips")));
        awaitTask(m_repo->remove(session));
        // One listing finds the folder empty and ends the clip step; the row is still deleted.
        QCOMPARE(m_http->count("POST /storage/v1/object/list/translate-audio"), 1);
        QCOMPARE(m_http->count("DELETE /storage/v1/object/translate-audio"), 0);
        QVERIFY(!awaitTask(m_repo->session(session.id)));
    }

    void aFailedListingKeepsTheRow()
    {
        const QString sessionId = sayTurn("kept");
        storeClips(sessionId, 2);
        // Set up after the uploads and before the removal, so that the repository's listing is
        // what fails.
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", "object/list/translate-audio"}, {"status", 500}}));
        const TranslateSession session = *awaitTask(m_repo->session(sessionId));
        // The listing error has to reach the caller and stop the removal before the row is
        // deleted. Were the row to go first, the clips would be left with no conversation leading
        // to them.
        QVERIFY_THROWS_EXCEPTION(BackendError, awaitTask(m_repo->remove(session)));
        QVERIFY(awaitTask(m_repo->session(sessionId)));
        QCOMPARE(clipsLeft(sessionId), 2);
    }

    void signedOutOnlyTheRowIsAskedFor()
    {
        BackendClient guest(test::standInClientOptions(m_backend, m_http));
        awaitTask(guest.initialize());
        TranslateRepository signedOut(&guest);
        TranslateSession session;
        session.id = test::newId();
        // Emptied after the guest is set up, so the log holds nothing but what remove sends.
        m_http->sent.clear();
        // Whatever the backend answers a caller without a user, no storage call goes out first.
        try {
            awaitTask(signedOut.remove(session));
        } catch (const BackendError &) {
        }
        // The whole log is compared, not a count: a listing sent before or after the row's
        // deletion would fail the test.
        QCOMPARE(m_http->sent, (QList<QByteArray>{"DELETE /rest/v1/translate_sessions"}));
    }
};

QTEST_GUILESS_MAIN(TestTranslateRepository)
#include "tst_translate_repository.moc"
