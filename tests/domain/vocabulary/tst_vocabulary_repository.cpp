/*
 * Runs the vocabulary repository against a local backend, with a local cache database beside it.
 * Typed terms, captured corrections, undo and the list each go through the repository, and the
 * result is read back from the backend table or the outbox. Injected faults play the two kinds of
 * failure that the repository must keep apart: a lost connection, which leads to the outbox or the
 * cached list, and an answer that refuses, which does not. The signed-in client lasts for the
 * whole run, while the repository, cache and folder are made anew for each test.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "domain/vocabulary/models/vocabulary_add_error.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Sends through the plain client and remembers every URL, so a test can tell which requests were made.
class VocabularyRecordingHttp : public HttpClient
{
public:
    // The URL is noted before sending, so attempts that are cut off or refused count as well.
    QNetworkReply *send(HttpRequest request) override
    {
        urls.append(request.request.url());
        return m_inner.send(std::move(request));
    }
    // Compares the last part of the path, slash included: "vocabulary" counts requests to the
    // table but not calls to capture_vocabulary_term.
    int count(const QString &pathEnd) const
    {
        int n = 0;
        for (const QUrl &url : urls)
            n += url.path().endsWith(QLatin1Char('/') + pathEnd) ? 1 : 0;
        return n;
    }
    QList<QUrl> urls;

private:
    NetworkHttpClient m_inner;
};

// Turns the refusal of a typed term into a value that can be compared. An empty result means the
// term was added; any other kind of exception passes through to the test.
std::optional<VocabularyAddError> addRefusalOf(VocabularyRepository &repository, const QString &text)
{
    try {
        awaitTask(repository.add(text));
    } catch (const VocabularyAddException &refused) {
        return refused.error();
    }
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(QJsonValue)

// The vocabulary repository against the stand-in backend: typed terms and their refusals, captures online and
// queued offline, undo, and the cached list that stands in when the network fails.
class TestVocabularyRepository : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<VocabularyRecordingHttp> m_http = std::make_shared<VocabularyRecordingHttp>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<VocabularyRepository> m_repo;

    // Sorted by term, so the position of a row does not depend on when it was added. It reads
    // through the recorded client and adds to the "vocabulary" count, so tests check that count
    // before calling it.
    QJsonArray storedTerms()
    {
        return awaitTask(m_client->from("vocabulary").select().order("term").execute()).rows();
    }
    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }
    void cutConnection(const QString &kind, const QString &name)
    {
        // The connection drops, so the client gets no answer at all, unlike the error replies that
        // answer sets up. The rule names a table or a procedure and leaves other requests alone.
        // It is lifted by the clearFaults of the next init, so a test does its online preparation
        // first.
        QVERIFY(m_backend.injectFault(QJsonObject{{kind, name}, {"drop", "before"}, {"count", -1}}));
    }
    // The hook's "body" carries objects only; any other reply goes as JSON text.
    void answer(const QString &kind, const QString &name, int status, const QJsonValue &body)
    {
        // The rule applies to one request. The next one reaches the real table or procedure again,
        // which the retry in the cleaning columns test depends on.
        QJsonObject rule{{kind, name}, {"status", status}, {"count", 1}};
        if (body.isObject()) {
            rule.insert("body", body);
        } else {
            // Meant for lists: toArray gives an empty list for a number or a text, so such a body
            // would be sent as [].
            rule.insert("text", QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)));
            rule.insert("content_type", "application/json");
        }
        QVERIFY(m_backend.injectFault(rule));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        // The order counts: a fault left on the vocabulary table would also hit the clearing, and
        // the URLs are emptied last so that the clearing is not counted.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"vocabulary", "notes"});
        m_dir = std::make_unique<QTemporaryDir>();
        // A new folder means a new database, with no queued captures and no cached list from the
        // test before.
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_repo = std::make_unique<VocabularyRepository>(m_client.get(), m_cache.get());
        m_http->urls.clear();
    }

    void cleanup()
    {
        // Taken down in reverse order of use: the repository holds a plain pointer to the cache,
        // and the cache keeps its files in the folder.
        m_repo.reset();
        m_cache.reset();
        m_dir.reset();
    }

    void cleanupTestCase() { m_client.reset(); }

    void addKeepsToTheLengthLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("saved");
        QTest::newRow("120 after trimming") << 120 << true;
        QTest::newRow("121") << 121 << false;
    }
    void addKeepsToTheLengthLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, saved);
        // Three spaces surround the term, so the accepted case is 123 characters long as typed and
        // 120 after trimming. This shows that the limit applies to the trimmed text.
        const QString text = QStringLiteral("  ") + QString(length, QLatin1Char('k')) + QStringLiteral(" ");
        // Watching starts before the call, so a signal sent while the term is being added is not
        // missed.
        QSignalSpy changed(m_repo.get(), &VocabularyRepository::listChanged);
        if (saved) {
            const VocabularyTerm term = awaitTask(m_repo->add(text));
            QCOMPARE(term.term.size(), length);
            QCOMPARE(term.source, QStringLiteral("manual"));
            QCOMPARE(term.status, QStringLiteral("active"));
            // A typed term is stored as already cleaned: its meta names user_add as the method and
            // cleanedAt is set.
            QCOMPARE(term.cleanMeta.value_or(QJsonObject()).value("method").toString(), QStringLiteral("user_add"));
            QVERIFY(term.cleanedAt.has_value());
            QCOMPARE(changed.count(), 1);
        } else {
            QCOMPARE(addRefusalOf(*m_repo, text), VocabularyAddError::tooLong);
            // The length is checked before anything is sent, so a refused term costs no request
            // and announces no change.
            QCOMPARE(m_http->count("vocabulary"), 0);
            QCOMPARE(changed.count(), 0);
        }
    }

    void addWithoutTheCleaningColumnsOnAnOlderBackend()
    {
        // GIVEN a backend that does not know the cleaning columns, once
        answer("table", "vocabulary", 400,
               QJsonObject{{"code", "PGRST204"}, {"message", "Could not find the 'cleaned_at' column of 'vocabulary'"}});
        // WHEN a term is added
        const VocabularyTerm term = awaitTask(m_repo->add("Acme"));
        // THEN it is sent again without them, and saved
        QCOMPARE(m_http->count("vocabulary"), 2);
        QCOMPARE(term.term, QStringLiteral("Acme"));
        // The second attempt left the cleaning columns out, so the saved row has no cleaning time,
        // unlike a normal add.
        QVERIFY(!term.cleanedAt.has_value());
        QCOMPARE(storedTerms().size(), 1);
    }

    void addRefusals()
    {
        awaitTask(m_repo->add("Acme"));
        // The term is trimmed before it is compared, so the spaces do not make it a new one.
        QCOMPARE(addRefusalOf(*m_repo, " Acme "), VocabularyAddError::duplicate);

        // A full vocabulary: the stand-in refuses the 101st term, typed or captured.
        QJsonArray rows;
        // Acme is stored already, so Client 1 to Client 99 bring the total to exactly 100. They go
        // in with one direct insert, without the repository.
        for (int i = 1; i < 100; ++i)
            rows.append(QJsonObject{{"term", QStringLiteral("Client %1").arg(i)}});
        awaitTask(m_client->from("vocabulary").insert(rows).execute());
        QCOMPARE(storedTerms().size(), 100);
        QCOMPARE(addRefusalOf(*m_repo, "Zeta"), VocabularyAddError::capReached);
        QCOMPARE(storedTerms().size(), 100);
        // A capture of a new term is refused too (and not queued); one of a saved term still counts it.
        QVERIFY(!awaitTask(m_repo->capture("Zeta", "Zeda")).has_value());
        // A full vocabulary is an answer from the backend, not a lost connection. Queueing the
        // capture would only repeat the refusal later.
        QVERIFY(pending().isEmpty());
        QVERIFY(awaitTask(m_repo->capture("Client 5", "Klient 5")).has_value());
        QCOMPARE(storedTerms().size(), 100);
    }

    void addWithNobodySignedIn()
    {
        BackendClient guest(test::standInClientOptions(m_backend, m_http));
        awaitTask(guest.initialize());
        VocabularyRepository repository(&guest, m_cache.get());
        // Without a user the add fails before any request, and the reason is the general one, not
        // a duplicate or a full list.
        QCOMPARE(addRefusalOf(repository, "Acme"), VocabularyAddError::failed);
        QCOMPARE(m_http->count("vocabulary"), 0);
    }

    void captureOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<QString>("id");
        const QJsonObject row{{"id", "row-1"}, {"term", "Acme"}};
        // The procedure's reply may be the row itself or a list holding it; both forms give the
        // same capture.
        QTest::newRow("a map") << 200 << QJsonValue(row) << "row-1";
        QTest::newRow("a list with a map") << 200 << QJsonValue(QJsonArray{row}) << "row-1";
        QTest::newRow("an empty list") << 200 << QJsonValue(QJsonArray()) << "";
        // The id has to be text. A number is not converted, and the reply counts as no capture.
        QTest::newRow("an id that is not text") << 200 << QJsonValue(QJsonObject{{"id", 7}}) << "";
        // A refused capture is dropped quietly: the caller gets no value and no exception.
        QTest::newRow("a refusal") << 400 << QJsonValue(QJsonObject{{"code", "22023"}, {"message", "bad"}}) << "";
    }
    void captureOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, reply);
        QFETCH(QString, id);
        // The reply is injected, so the test covers how it is read and not what the procedure
        // stores.
        answer("rpc", "capture_vocabulary_term", status, reply);
        QSignalSpy changed(m_repo.get(), &VocabularyRepository::listChanged);
        const std::optional<VocabularyCaptured> captured = awaitTask(m_repo->capture("Acme", "Akme"));
        // An empty id in the table stands for no capture.
        QCOMPARE(captured.has_value(), !id.isEmpty());
        if (captured) {
            QCOMPARE(captured->id, id);
            QCOMPARE(captured->term, QStringLiteral("Acme"));
        }
        // The list is announced as changed only when a row came back.
        QCOMPARE(changed.count(), id.isEmpty() ? 0 : 1);
        QVERIFY(pending().isEmpty());
    }

    void captureReachesTheBackendAndUndoTakesItBack()
    {
        const std::optional<VocabularyCaptured> captured = awaitTask(m_repo->capture("Acme", "Akme"));
        // The "queued:" prefix marks captures waiting on this device, so its absence shows that
        // the id came from the backend.
        QVERIFY(captured && !captured->id.startsWith("queued:"));
        QCOMPARE(storedTerms().size(), 1);
        // Created after the capture, so the one signal counted below belongs to the undo.
        QSignalSpy changed(m_repo.get(), &VocabularyRepository::listChanged);
        awaitTask(m_repo->undo(captured->id));
        QCOMPARE(storedTerms().size(), 0);
        QCOMPARE(changed.count(), 1);
        // A failing undo is swallowed.
        answer("rpc", "undo_vocabulary_capture", 500, QJsonObject{{"message", "boom"}});
        // There is nothing to compare: awaitTask would pass an exception on, and the test would
        // fail on it.
        awaitTask(m_repo->undo(captured->id));
    }

    void captureOfflineIsQueuedAndUndoDropsIt()
    {
        // GIVEN no connection to the capture procedure
        cutConnection("rpc", "capture_vocabulary_term");
        // WHEN a correction is captured from a note
        const std::optional<VocabularyCaptured> captured = awaitTask(m_repo->capture("Acme", "Akme", QStringLiteral("note-1")));
        // THEN it waits in the outbox under its number
        const QList<OutboxOp> queued = pending();
        QCOMPARE(queued.size(), 1);
        QVERIFY(captured.has_value());
        // The id is the prefix and the outbox number, so number 4 gives "queued:4". This is what
        // lets undo find the row again without the backend.
        QCOMPARE(captured->id, QStringLiteral("queued:%1").arg(queued.first().seq));
        QCOMPARE(queued.first().entity, QStringLiteral("vocabulary"));
        QCOMPARE(queued.first().op, QStringLiteral("capture"));
        QCOMPARE(queued.first().noteId, QStringLiteral("note-1"));
        // The note id has its own field in the queued row and is not repeated in the payload.
        QCOMPARE(queued.first().payload, (QJsonObject{{"term", "Acme"}, {"variant", "Akme"}}));
        // AND undo with letters after the prefix does nothing, while its own id deletes the row unsent
        m_http->urls.clear();
        // "abc" is no number, so no outbox row matches. The id must not be sent to the backend
        // either, which the count at the end checks for both calls.
        awaitTask(m_repo->undo("queued:abc"));
        QCOMPARE(pending().size(), 1);
        awaitTask(m_repo->undo(captured->id));
        QVERIFY(pending().isEmpty());
        // The capture never reached the backend, so there is nothing to take back there.
        QCOMPARE(m_http->count("undo_vocabulary_capture"), 0);
    }

    void captureOfflineWithNobodySignedInQueuesNothing()
    {
        BackendClient guest(test::standInClientOptions(m_backend, m_http));
        awaitTask(guest.initialize());
        VocabularyRepository repository(&guest, m_cache.get());
        cutConnection("rpc", "capture_vocabulary_term");
        // A queued row belongs to a user. With nobody signed in there is no owner to queue it for,
        // so the capture is given up and the caller gets no value.
        QVERIFY(!awaitTask(repository.capture("Acme", "Akme")).has_value());
        QVERIFY(pending().isEmpty());
    }

    void listIsCachedAndStandsInOffline()
    {
        awaitTask(m_repo->add("Acme"));
        awaitTask(m_repo->add("Mandalay"));
        // This successful read also fills the cache, which the offline read below depends on.
        const VocabularySnapshot online = awaitTask(m_repo->list());
        QCOMPARE(online.terms.size(), 2);
        QVERIFY(!online.fromCache);

        cutConnection("table", "vocabulary");
        const VocabularySnapshot offline = awaitTask(m_repo->list());
        QVERIFY(offline.fromCache);
        // The cached terms must equal the online ones in content and in order.
        QCOMPARE(offline.terms, online.terms);
    }

    void listFailuresThatReachTheCaller_data()
    {
        QTest::addColumn<QJsonValue>("cached");
        QTest::addColumn<bool>("transient");
        // Undefined means that no cache entry is written, which is different from an entry that
        // holds the wrong kind of value.
        QTest::newRow("offline, nothing cached") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("offline, the entry is not a list") << QJsonValue(QJsonObject{{"id", "x"}}) << true;
        // The backend did answer here, so the error has to reach the caller even though a usable
        // list is cached. Showing the old list would hide the failure.
        QTest::newRow("not transient, a list cached") << QJsonValue(QJsonArray{QJsonObject{{"id", "x"}}}) << false;
    }
    void listFailuresThatReachTheCaller()
    {
        QFETCH(QJsonValue, cached);
        QFETCH(bool, transient);
        // The entry is written straight into the cache under the key the repository reads, so the
        // test can plant values that list itself would not store.
        if (!cached.isUndefined())
            awaitTask(m_cache->putEntry(VocabularyRepository::cacheKey(m_userId), cached));
        if (transient)
            cutConnection("table", "vocabulary");
        else
            answer("table", "vocabulary", 400, QJsonObject{{"code", "42703"}, {"message", "column does not exist"}});
        bool threw = false;
        try {
            // Any exception will do: what matters is that the caller does not get an empty list or
            // the cached one in place of the failure.
            awaitTask(m_repo->list());
        } catch (const std::exception &) {
            threw = true;
        }
        QVERIFY(threw);
    }

    void listSkipsCachedElementsThatAreNotTerms()
    {
        // Of the five elements, the number, the text and the map without an id are skipped. Acme
        // and Bago remain in their order, so one bad element does not spoil the whole cached list.
        const QJsonArray cached{QJsonObject{{"id", "a"}, {"term", "Acme"}}, QJsonValue(3), QJsonValue("text"),
                                QJsonObject{{"term", "no id"}}, QJsonObject{{"id", "b"}, {"term", "Bago"}}};
        awaitTask(m_cache->putEntry(VocabularyRepository::cacheKey(m_userId), cached));
        cutConnection("table", "vocabulary");
        const VocabularySnapshot snapshot = awaitTask(m_repo->list());
        QVERIFY(snapshot.fromCache);
        QCOMPARE(snapshot.terms.size(), 2);
        QCOMPARE(snapshot.terms.at(0).term, QStringLiteral("Acme"));
        QCOMPARE(snapshot.terms.at(1).term, QStringLiteral("Bago"));
    }

    void removeRestoreAndRename()
    {
        const VocabularyTerm acme = awaitTask(m_repo->add("acme"));
        awaitTask(m_repo->remove(acme.id));
        QCOMPARE(storedTerms().size(), 0);
        // The copy names another owner; the row goes back to the signed-in user all the same.
        VocabularyTerm copy = acme;
        // Restoring the row under this id would put it in a list the signed-in user does not see.
        copy.userId = QStringLiteral("00000000-0000-0000-0000-000000000001");
        awaitTask(m_repo->restore(copy));
        QCOMPARE(storedTerms().size(), 1);
        // The row returns under its old id, so ids held from before the removal still work, as the
        // rename below shows.
        QCOMPARE(storedTerms().first().toObject().value("id").toString(), acme.id);
        QCOMPARE(storedTerms().first().toObject().value("user_id").toString(), m_userId);
        // The new text differs from the old one in case alone, and that must not be taken for a
        // duplicate.
        awaitTask(m_repo->rename(acme.id, "Acme"));
        QCOMPARE(storedTerms().first().toObject().value("term").toString(), QStringLiteral("Acme"));
    }
};

QTEST_GUILESS_MAIN(TestVocabularyRepository)
#include "tst_vocabulary_repository.moc"
