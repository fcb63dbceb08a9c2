/*
 * Runs the notes repository against a local backend and checks three places after each step: the
 * server's rows, the local cache and the outbox of queued writes. One signed-in client serves the
 * whole run, while the cache, the offline writer and the repository are built anew for each test.
 * Lost connections are injected as faults on the notes table, after which a drainer replays what
 * was queued. A recording HTTP client under the signed-in one lets tests count requests or show
 * that none were sent.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "signed_in_client.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

using namespace corvella;

namespace {


// Sends through the plain client and remembers every URL, so a test can tell which requests were made.
class RecordingHttpClient : public HttpClient
{
public:
    // The URL is noted before the request is sent, so a request whose connection is dropped is
    // recorded too.
    QNetworkReply *send(HttpRequest request) override
    {
        // This must come before the send, because the request is moved into the inner client
        // there.
        urls.append(request.request.url());
        return m_inner.send(std::move(request));
    }
    // Only URLs whose path ends in /notes are considered, so requests to other endpoints do not
    // disturb a count; match then decides by the query.
    int count(const std::function<bool(const QUrlQuery &)> &match) const
    {
        int n = 0;
        for (const QUrl &url : urls)
            n += url.path().endsWith(QLatin1String("/notes")) && match(QUrlQuery(url)) ? 1 : 0;
        return n;
    }
    // Public so that a test can clear it and count just the requests of its next step.
    QList<QUrl> urls;

private:
    NetworkHttpClient m_inner;
};

using test::newId;

using Write = std::function<QCoro::Task<std::optional<Note>>(NotesRepository &, const QString &existingId)>;

} // namespace

// QTest stores table values as QVariant, so the function type has to be known to the meta-type
// system before it can be a column. The macro must stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Write)

// The notes repository against the stand-in backend: reads and writes mirrored into the cache, the offline
// path of every write when the connection drops, replay of what was queued, and reconcile.
class TestNotesRepository : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is destroyed last, after the objects that talk to it.
    test::BackendFixture m_backend;
    // Shared with the client, so the tests read the same URL list that the client's requests fill.
    std::shared_ptr<RecordingHttpClient> m_http = std::make_shared<RecordingHttpClient>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    // Holds the cache files. It is declared before the cache so that it outlives it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;
    // Counts the writer's outbox notifications: one is expected for a queued write and none for a
    // write that reached the server.
    int m_hookCalls = 0;

    // Inserts through the client and not the repository, so the note is on the server but not yet
    // in the cache. A test that needs it cached must read it through the repository first.
    QJsonObject storeNote(const QString &title)
    {
        return awaitTask(m_client->from("notes").insert(QJsonObject{{"title", title}, {"refined_text", "text"}}).select().single().execute())
            .data.toObject();
    }

    // In writes of at most 1,000 rows, the most the server takes at once.
    void storeNotes(int count)
    {
        // For 2,500 notes, first takes the values 0, 1000 and 2000, and std::min cuts the last
        // batch to 500 rows.
        for (int first = 0; first < count; first += 1000) {
            QJsonArray rows;
            for (int i = first; i < std::min(count, first + 1000); ++i)
                rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}});
            awaitTask(m_client->from("notes").insert(rows).execute());
        }
    }

    // Asks for the ops of the signed-in user, since the outbox keeps its ops per user.
    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }

    // The fault is used up by one request to the notes table, whatever its method. Call it again
    // before each request that has to fail, and make no other request to notes in between.
    void cutConnection() { QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"drop", "before"}, {"count", 1}})); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // The client sends through m_http, and the call also fills m_userId, which the next line
        // checks because the outbox and cache reads depend on it.
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        // Faults go first: one left over from the previous test would otherwise hit the request
        // that empties the table.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"notes"});
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        // The writer and the repository are given raw pointers, so the cache must exist before the
        // writer, and the writer before the repository.
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_hookCalls = 0;
        m_writer->setOnOutboxChanged([this] { ++m_hookCalls; });
        // Last, so that the requests of this set-up are not counted by the test.
        m_http->urls.clear();
    }

    // Takes things down in the reverse order of init, so no object is left with a pointer to a
    // destroyed one. The directory goes last because QTemporaryDir deletes its files when
    // destroyed.
    void cleanup()
    {
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_dir.reset();
    }

    void cleanupTestCase() { m_client.reset(); }

    // The online path: the cache follows each write at once, and neither the outbox nor its hook
    // is touched.
    void writesAreMirroredIntoTheCache()
    {
        const Note created = awaitTask(m_repo->insert(QJsonObject{{"title", "Weekly"}, {"refined_text", "text"}}));
        QVERIFY(awaitTask(m_cache->getNoteRaw(created.id())));
        const std::optional<Note> renamed = awaitTask(m_repo->updateColumns(created.id(), QJsonObject{{"title", "Renamed"}}));
        QVERIFY(renamed);
        QCOMPARE(awaitTask(m_cache->getNoteRaw(created.id()))->value("title").toString(), QStringLiteral("Renamed"));
        // An id the server does not know gives an empty result. The server did answer, so this is
        // not a lost connection and nothing is queued.
        QVERIFY(!awaitTask(m_repo->updateColumns(newId(), QJsonObject{{"title", "Nobody"}})));
        awaitTask(m_repo->deleteNote(created.id()));
        QVERIFY(!awaitTask(m_cache->getNoteRaw(created.id())));
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_hookCalls, 0);
    }

    // Each row holds a write as a coroutine. The lambdas capture nothing and take the repository
    // and the id by reference, so both must live until the task ends; the test keeps the id in a
    // local while it waits.
    void offlineWritesAreQueued_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("expectedTitle");

        QTest::newRow("insert") << Write([](NotesRepository &repo, const QString &) -> QCoro::Task<std::optional<Note>> {
            const QJsonObject row{{"title", "Typed offline"}};
            Note note = co_await repo.insert(row);
            co_return note;
        }) << "note" << "upsert" << "Typed offline";
        // This row awaits transcription and is expected in the outbox as "memo", while the plain
        // insert above is expected as "note".
        QTest::newRow("upsert of a voice memo") << Write([](NotesRepository &repo, const QString &) -> QCoro::Task<std::optional<Note>> {
            const QJsonObject row{{"title", "Memo"}, {"transcription_status", "awaiting"}};
            Note note = co_await repo.upsertRow(row);
            co_return note;
        }) << "memo" << "upsert" << "Memo";
        QTest::newRow("update columns") << Write([](NotesRepository &repo, const QString &id) -> QCoro::Task<std::optional<Note>> {
            const QJsonObject columns{{"title", "Renamed"}};
            std::optional<Note> note = co_await repo.updateColumns(id, columns);
            co_return note;
        }) << "note" << "update" << "Renamed";
        // This write reads the note before changing it, so it sends a request to the notes table
        // ahead of the one that has to fail.
        QTest::newRow("full update") << Write([](NotesRepository &repo, const QString &id) -> QCoro::Task<std::optional<Note>> {
            const std::optional<Note> current = co_await repo.fetchOne(id);
            NoteChanges changes;
            changes.title = QStringLiteral("Full");
            const Note changed = current->copyWith(changes);
            Note note = co_await repo.updateFull(changed);
            co_return note;
        }) << "note" << "update" << "Full";
        // The repository gets both the intent, a single "add", and the extractions as they look
        // afterwards. The outbox must hold the first and the cache the second. The title is not
        // touched, so "Weekly" is still expected.
        QTest::newRow("item patch") << Write([](NotesRepository &repo, const QString &id) -> QCoro::Task<std::optional<Note>> {
            const QJsonObject extra{{"summary_edited_at", "2026-01-01T00:00:00Z"}};
            const QJsonObject intent{{"kind", "add"}, {"section", "decisions"}, {"text", "Ship"}};
            const QJsonObject extractions{{"decisions", QJsonArray{"Ship"}}};
            std::optional<Note> note = co_await repo.patchExtractionItem(id, extra, intent, extractions);
            co_return note;
        }) << "note_item" << "update" << "Weekly";
        // The empty title marks the row as having no resulting note, which turns off the title
        // checks before and after the drain.
        QTest::newRow("delete") << Write([](NotesRepository &repo, const QString &id) -> QCoro::Task<std::optional<Note>> {
            co_await repo.deleteNote(id);
            co_return std::nullopt;
        }) << "note" << "delete" << QString();
    }

    void offlineWritesAreQueued()
    {
        QFETCH(Write, write);
        QFETCH(QString, entity);
        QFETCH(QString, op);
        QFETCH(QString, expectedTitle);

        // GIVEN a note the app has seen, and a connection that drops on the next write
        const QJsonObject stored = storeNote("Weekly");
        const QString id = stored.value("id").toString();
        // Brings the note into the cache. An offline update needs the cached row: without it the
        // call fails, as offlineUpdateOfAnUncachedNoteFails shows.
        QVERIFY(awaitTask(m_repo->fetchOne(id)));
        // For updates the fault is limited to PATCH. The full update fetches the note first, and a
        // fault for any method would be spent on that read, leaving the write to succeed.
        if (op == QLatin1String("update"))
            QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}}));
        else
            cutConnection();

        // WHEN the write is made
        const std::optional<Note> result = awaitTask(write(*m_repo, id));

        // THEN it is answered locally, mirrored in the cache and queued once
        if (!expectedTitle.isEmpty()) {
            QVERIFY(result);
            QCOMPARE(result->title(), expectedTitle);
        }
        const QList<OutboxOp> queued = pending();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.at(0).entity, entity);
        QCOMPARE(queued.at(0).op, op);
        QCOMPARE(m_hookCalls, 1);
        const QJsonObject payload = queued.at(0).payload;
        // Looked up by the queued op's note id, because the insert rows create a new note and the
        // id stored above is not theirs.
        const std::optional<QJsonObject> cached = awaitTask(m_cache->getNoteRaw(queued.at(0).noteId));
        if (op == QLatin1String("delete")) {
            // A delete needs nothing but the note id, which the op carries beside its payload.
            QCOMPARE(payload, QJsonObject());
            QVERIFY(!cached);
            return;
        }
        QVERIFY(cached);
        // None of the checked fields were in the row the test passed: the user, the id and the
        // creation time were filled in on the way. updated_at has to stay out of the payload.
        if (op == QLatin1String("upsert")) {
            QVERIFY(!payload.contains("updated_at"));
            QCOMPARE(payload.value("user_id").toString(), m_userId);
            // QUuid gives a null value for text that is not a UUID, so this checks the form of the
            // id made offline.
            QVERIFY(!QUuid::fromString(payload.value("id").toString()).isNull());
            QVERIFY(payload.contains("created_at"));
        } else if (entity == QLatin1String("note")) {
            // The base is the server's own updated_at, not a time made here.
            QCOMPARE(payload.value("base"), stored.value("updated_at"));
            QCOMPARE(payload.value("columns").toObject().value("title").toString(), expectedTitle);
            // The cached row gets a new time for the local edit while the payload keeps the
            // server's. Taking the base from the edited row would lose the version the edit
            // started from.
            QVERIFY(cached->value("updated_at") != stored.value("updated_at"));
        } else {
            // The item patch: the payload describes the single change, the cache already shows its
            // result, and the returned note still has the server's updated_at.
            QCOMPARE(payload.value("kind").toString(), QStringLiteral("add"));
            QCOMPARE(payload.value("summary_edited_at").toString(), QStringLiteral("2026-01-01T00:00:00Z"));
            QCOMPARE(cached->value("extractions").toObject().value("decisions").toArray(), QJsonArray{"Ship"});
            QCOMPARE(result->updatedAt(), Note::fromJson(stored).updatedAt());
        }

        // AND the queued change reaches the server when it drains
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        // The injected fault was used up by the write, so the replay gets through.
        QVERIFY(awaitTask(drainer.drain()));
        if (!expectedTitle.isEmpty())
            QCOMPARE(awaitTask(m_repo->fetchOne(queued.at(0).noteId))->title(), expectedTitle);
    }

    // Without a session an offline write has no user to be queued for, so the error must reach the
    // caller instead of a local answer.
    void offlineWritesNeedASession()
    {
        BackendClientOptions options;
        options.url = m_backend.url();
        options.publicKey = m_backend.anonKey();
        BackendClient signedOut(std::move(options));
        // The client is initialized but never signed in, and its own writer and repository below
        // replace the members for this test.
        awaitTask(signedOut.initialize());
        OfflineWriter writer(&signedOut, m_cache.get());
        NotesRepository repo(&signedOut, m_cache.get(), &writer);
        const QString id = newId();

        cutConnection();
        // Insert and update report the repository's own error, while the delete further down
        // passes on the network error.
        QVERIFY_THROWS_EXCEPTION(NotesRepositoryError, awaitTask(repo.insert(QJsonObject{{"title", "A"}})));
        cutConnection();
        QVERIFY_THROWS_EXCEPTION(NotesRepositoryError, awaitTask(repo.updateColumns(id, QJsonObject{{"title", "A"}})));
        cutConnection();
        QVERIFY_THROWS_EXCEPTION(RetryableFetchError, awaitTask(repo.deleteNote(id)));
        QVERIFY(pending().isEmpty());
    }

    // The id is new, so there is no cached row to change and answer with. The caller gets the
    // network error, and no op stays behind for a note the app has never seen.
    void offlineUpdateOfAnUncachedNoteFails()
    {
        cutConnection();
        QVERIFY_THROWS_EXCEPTION(RetryableFetchError, awaitTask(m_repo->updateColumns(newId(), QJsonObject{{"title", "A"}})));
        QVERIFY(pending().isEmpty());
    }

    void twoOfflineRenamesReplayAsTwoEdits()
    {
        // GIVEN a note renamed twice while offline
        const QString id = storeNote("Weekly").value("id").toString();
        QVERIFY(awaitTask(m_repo->fetchOne(id)));
        // Two PATCH requests have to fail, one for each rename, hence the count of 2.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 2}}));
        QCOMPARE(awaitTask(m_repo->updateColumns(id, QJsonObject{{"title", "First"}}))->title(), QStringLiteral("First"));
        QCOMPARE(awaitTask(m_repo->updateColumns(id, QJsonObject{{"title", "Second"}}))->title(), QStringLiteral("Second"));
        const QList<OutboxOp> queued = pending();
        QCOMPARE(queued.size(), 2);
        // The first rename already changed updated_at in the cached row, yet the second op must
        // still carry the server's time as its base.
        QCOMPARE(queued.at(1).payload.value("base"), queued.at(0).payload.value("base"));

        // WHEN the outbox drains
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        // The second op is replayed after the first has changed the server's row. It must count as
        // a further edit of the same note and not as a conflict that makes a copy.
        QVERIFY(awaitTask(drainer.drain()));

        // THEN one note with the last title, and no copy
        const QJsonArray notes = awaitTask(m_client->from("notes").select().execute()).rows();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).toObject().value("title").toString(), QStringLiteral("Second"));
    }

    // The limit counts readable notes: with 50, the answer is the four readable ones out of six
    // cached rows.
    void newestCachedNotesSkipUnreadableRows_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fewer than the readable ones") << 2 << QStringList({"r5", "r4"});
        QTest::newRow("past the unreadable rows") << 3 << QStringList({"r5", "r4", "r2"});
        QTest::newRow("more than the cache holds") << 50 << QStringList({"r5", "r4", "r2", "r1"});
    }
    void newestCachedNotesSkipUnreadableRows()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        // GIVEN cached rows, newest first r5, r4, bad3a, bad3b, r2, r1, where the bad ones lack a required time
        QJsonArray rows;
        for (const QString &id : {"r1", "r2", "bad3a", "bad3b", "r4", "r5"}) {
            const int day = id.mid(1, 1).toInt();
            QJsonObject row{{"id", id}, {"user_id", m_userId}, {"title", id},
                            {"created_at", QStringLiteral("2024-01-0%1T00:00:00Z").arg(day)}};
            // Leaving out updated_at is what makes a row unreadable as a note, although the cache
            // itself still stores it.
            if (!id.startsWith(QLatin1String("bad")))
                row.insert("updated_at", QStringLiteral("2024-01-0%1T00:00:00Z").arg(day));
            rows.append(row);
        }
        // Written straight into the cache, so the result depends on the local rows and not on the
        // server.
        awaitTask(m_cache->upsertNotes(rows));

        // WHEN the newest of them are read
        const QList<Note> newest = awaitTask(m_repo->hydrateNewest(limit));

        // THEN they are the first readable ones, the same as the whole cache starts with
        QStringList ids;
        for (const Note &note : newest)
            ids.append(note.id());
        QCOMPARE(ids, expected);
        const QList<Note> all = awaitTask(m_repo->hydrate());
        // Six rows were cached and two cannot be read, so the full read gives four and does not
        // fail on the others.
        QCOMPARE(all.size(), 4);
        // The short read must be a prefix of the full one, in the same order; otherwise the list
        // would jump once the rest is loaded.
        for (qsizetype i = 0; i < newest.size(); ++i)
            QCOMPARE(all.at(i).id(), newest.at(i).id());
    }

    void offlineCreateThenRenameSurvivesARestart()
    {
        // GIVEN a note typed and renamed offline
        cutConnection();
        const Note created = awaitTask(m_repo->insert(QJsonObject{{"title", "Typed"}}));
        // The first fault was spent on the insert, so the rename needs another.
        cutConnection();
        awaitTask(m_repo->updateColumns(created.id(), QJsonObject{{"title", "Typed and renamed"}}));

        // WHEN the app starts again with the same cache
        m_repo.reset();
        m_writer.reset();
        // The new cache opens the same directory, which is how the note and both queued ops
        // survive. A new directory would start empty.
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        // The outbox hook is not set on this writer, so m_hookCalls no longer counts after the
        // restart.
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        QVERIFY(m_backend.clearFaults());
        const QList<Note> hydrated = awaitTask(m_repo->hydrate());
        QCOMPARE(hydrated.size(), 1);
        QCOMPARE(hydrated.at(0).title(), QStringLiteral("Typed and renamed"));

        // THEN the first page lists it before it reaches the server, and the drain sends both changes
        const NotesPage page = awaitTask(m_repo->fetchPage(50));
        QCOMPARE(page.notes.size(), 1);
        QCOMPARE(page.notes.at(0).id(), created.id());
        // The server sent no rows, so there is no position to continue from. The waiting note is
        // listed but must not serve as one, since the server does not know it.
        QVERIFY(!page.oldestCreatedAt);
        QVERIFY(page.reachedEnd);
        // Reading a page that reaches the end drops cached notes the server lacks. This one has to
        // stay because its ops are still queued.
        QVERIFY(awaitTask(m_cache->getNoteRaw(created.id())));
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        const QJsonArray notes = awaitTask(m_client->from("notes").select().execute()).rows();
        // The create and the rename were queued as separate ops, and after the drain they must end
        // up in one row.
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).toObject().value("title").toString(), QStringLiteral("Typed and renamed"));
    }

    void pagesFollowTheServerAndKeepPendingNotes()
    {
        // GIVEN three stored notes, a cached note the server no longer has, and one made offline
        const QJsonObject a = storeNote("A");
        storeNote("B");
        storeNote("C");
        const QString gone = newId();
        // The 2020 date makes this note older than the stored ones, so it lies beyond a first page
        // of two.
        awaitTask(m_cache->upsertNotes(QJsonArray{QJsonObject{{"id", gone}, {"user_id", m_userId}, {"created_at", "2020-01-01T00:00:00Z"},
                                                              {"updated_at", "2020-01-01T00:00:00Z"}}}));
        // Cut only after the three notes are stored, so that the fault hits the offline insert.
        cutConnection();
        const Note offline = awaitTask(m_repo->insert(QJsonObject{{"title", "Offline"}}));

        // WHEN the first page is read, in pages of two and then of fifty
        const NotesPage two = awaitTask(m_repo->fetchPage(2));
        // The limit applies to the server's rows: two of them plus the waiting note make three.
        QCOMPARE(two.notes.size(), 3);
        QCOMPARE(two.notes.at(0).id(), offline.id());
        QVERIFY(!two.reachedEnd);
        // The page did not reach the end, so the absence of an older note proves nothing yet and
        // it must stay cached.
        QVERIFY(awaitTask(m_cache->getNoteRaw(gone)));
        // The oldest creation time of one page is the position from which the next one is read.
        const NotesPage next = awaitTask(m_repo->fetchPage(2, two.oldestCreatedAt));
        QCOMPARE(next.notes.size(), 2);
        QCOMPARE(next.notes.at(1).title(), QStringLiteral("A"));

        const NotesPage all = awaitTask(m_repo->fetchPage(50));
        // Three server notes and the waiting one. The end is reached this time, so the cache can
        // be compared with the full list.
        QCOMPARE(all.notes.size(), 4);
        QVERIFY(all.reachedEnd);
        QCOMPARE(all.oldestCreatedAt, std::optional<Timestamp>(Note::fromJson(a).createdAt()));

        // THEN the cache lost the note the server lacks, but kept the one waiting to be sent
        QVERIFY(!awaitTask(m_cache->getNoteRaw(gone)));
        QVERIFY(awaitTask(m_cache->getNoteRaw(offline.id())));
        // The count comes from the server and leaves out the note that is still queued.
        QCOMPARE(awaitTask(m_repo->countNotes()), 3);
        QCOMPARE(awaitTask(m_repo->countNotes(NotesScope{std::nullopt, true})), 3);
        QCOMPARE(awaitTask(m_repo->countNotes(NotesScope{newId(), false})), 0);
    }

    // A listing page holds 1,000 rows. Exactly 1,000 notes fill one page, so a second request is
    // needed to learn that there are no more; 2,500 notes take pages of 1,000, 1,000 and 500, and
    // the short one ends the listing.
    void reconcilePagesThroughTheServer_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("listings");
        QTest::newRow("1,000") << 1000 << 2;
        QTest::newRow("2,500") << 2500 << 3;
    }

    void reconcilePagesThroughTheServer()
    {
        QFETCH(int, notes);
        QFETCH(int, listings);
        // The two kinds of request are told apart by their query: a listing selects exactly these
        // two columns, a pull filters ids with "in.". Values are fully decoded because such
        // characters may be percent-encoded in the URL.
        auto isListing = [](const QUrlQuery &query) { return query.queryItemValue("select", QUrl::FullyDecoded) == QLatin1String("id,updated_at"); };
        auto isPull = [](const QUrlQuery &query) { return query.queryItemValue("id", QUrl::FullyDecoded).startsWith(QLatin1String("in.")); };

        // GIVEN notes on the server that the cache has never seen
        storeNotes(notes);
        awaitTask(m_repo->reconcile());
        QCOMPARE(m_http->count(isListing), listings);
        // Full rows are pulled 100 ids at a time, rounded up: (1000 + 99) / 100 is 10 and (2500 +
        // 99) / 100 is 25.
        QCOMPARE(m_http->count(isPull), (notes + 99) / 100);
        QCOMPARE(awaitTask(m_cache->notesForUser(m_userId)).size(), notes);

        // WHEN one note changes on the server, one is deleted there and one waits in the outbox
        const QJsonArray rows = awaitTask(m_client->from("notes").select("id").order("id").limit(3).execute()).rows();
        const QString changed = rows.at(0).toObject().value("id").toString();
        const QString deleted = rows.at(1).toObject().value("id").toString();
        const QString waiting = rows.at(2).toObject().value("id").toString();
        awaitTask(m_client->from("notes").update(QJsonObject{{"title", "Changed"}}).eq("id", changed).execute());
        // Both notes are removed from the server, so the queued op is the one thing that sets the
        // waiting note apart from the deleted one.
        awaitTask(m_client->from("notes").remove().in("id", QStringList{deleted, waiting}).execute());
        // Put into the outbox directly, without a request or a change to the cached row; reconcile
        // only needs to find an op for this note.
        awaitTask(m_cache->outbox().enqueueOp(waiting, "update", QJsonObject{{"columns", QJsonObject{{"title", "x"}}}, {"base", QJsonValue::Null}}, m_userId));
        // Has to come after the set-up, because the delete above also filters with "in." and would
        // be counted as a pull.
        m_http->urls.clear();
        awaitTask(m_repo->reconcile());

        // THEN only the changed note is pulled, the deleted one leaves the cache and the waiting one stays
        QCOMPARE(m_http->count(isPull), 1);
        QCOMPARE(awaitTask(m_cache->getNoteRaw(changed))->value("title").toString(), QStringLiteral("Changed"));
        QVERIFY(!awaitTask(m_cache->getNoteRaw(deleted)));
        QVERIFY(awaitTask(m_cache->getNoteRaw(waiting)));
    }

    // An id becomes part of a filter in the URL, where commas and dots have a meaning of their
    // own. Anything that is not a UUID is therefore refused before a request is made, as the empty
    // URL list shows.
    void idsMustBeUuids()
    {
        const QString hostile = QStringLiteral("1,id.neq.0");
        QVERIFY_THROWS_EXCEPTION(InvalidRequestError, awaitTask(m_repo->fetchOne(hostile)));
        // One bad id refuses the whole call, so the valid id beside it is not deleted either.
        QVERIFY_THROWS_EXCEPTION(InvalidRequestError, awaitTask(m_repo->deleteMany(QStringList{newId(), hostile})));
        QVERIFY_THROWS_EXCEPTION(InvalidRequestError, awaitTask(m_repo->countNotes(NotesScope{hostile, false})));
        QVERIFY(m_http->urls.isEmpty());
    }

    void readsOfColumnsAndAudioState()
    {
        // The audio path is a single space on purpose: any stored path counts as having audio,
        // even a blank one. The row has no text, so the two notes differ in all three flags.
        const QString withAudio = awaitTask(m_client->from("notes")
                                                .insert(QJsonObject{{"audio_storage_path", " "}, {"transcription_status", "awaiting"}})
                                                .select()
                                                .single()
                                                .execute())
                                      .data.toObject()
                                      .value("id")
                                      .toString();
        const QString withText = storeNote("T").value("id").toString();
        const QList<QJsonObject> rows = awaitTask(m_repo->audioStateFor(QStringList{withAudio, withText}));
        QCOMPARE(rows.size(), 2);
        for (const QJsonObject &row : rows) {
            const NoteAudioState state = NoteAudioState::fromRow(row);
            // Rows are matched by id, so the test does not depend on the order in which the server
            // returns them.
            const bool audio = row.value("id").toString() == withAudio;
            QCOMPARE(state.hasAudioPath, audio);
            QCOMPARE(state.awaitingTranscription, audio);
            QCOMPARE(state.hasText, !audio);
        }
        const std::optional<QJsonObject> columns = awaitTask(m_repo->selectColumns(withAudio, "audio_storage_path, transcription_status"));
        QVERIFY(columns);
        // QJsonObject returns its keys sorted, so this compares the set of columns whatever order
        // was asked for, and shows that no others were added.
        QCOMPARE(columns->keys(), (QStringList{"audio_storage_path", "transcription_status"}));
        awaitTask(m_client->from("notes").update(QJsonObject{{"style_id", "s-1"}}).eq("id", withText).execute());
        // The other note has no style and must add no entry to the list.
        QCOMPARE(awaitTask(m_repo->styleIdsInUse(m_userId)), QStringList{"s-1"});
    }
};

QTEST_GUILESS_MAIN(TestNotesRepository)
#include "tst_notes_repository.moc"
