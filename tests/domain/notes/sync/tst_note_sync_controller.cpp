#include "sync_world.h"

#include "backend_client/realtime_client.h"
#include "core/models/timestamp.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/note_sync_triggers.h"

#include <QJsonArray>
#include <QTest>
#include <QUuid>

using namespace corvella;
using namespace std::chrono_literals;
using test::SyncWorld;

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

PostgresChangePayload change(const QString &type, const QJsonObject &newRecord, const QJsonObject &oldRecord = {})
{
    PostgresChangePayload payload;
    payload.eventType = type;
    payload.schema = "public";
    payload.table = "notes";
    payload.newRecord = newRecord;
    payload.oldRecord = oldRecord;
    return payload;
}

} // namespace

// The note sync against the stand-in backend: outbox drains after a quiet 400 ms, one drain at a time, list
// reloads only after a real drain, the change feed of the signed-in user, and waiting text notes.
class TestNoteSyncController : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;

    // A note stored on the server for the signed-in user (and cached, through the repository).
    Note storedNote(SyncWorld &world, const QString &title)
    {
        NotesRepository &repo = world.scope.read(notesRepositoryProvider);
        return awaitTask(repo.insert(QJsonObject{{"title", title}}));
    }

    QJsonObject serverNote(const QString &id)
    {
        const auto rows = m_backend.request("GET", "/rest/v1/notes?select=*&id=eq." + id, {}, m_backend.serviceKey()).array();
        return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    }

    int serverNoteCount(const QString &userId)
    {
        return int(m_backend.request("GET", "/rest/v1/notes?select=id&user_id=eq." + userId, {}, m_backend.serviceKey()).array().size());
    }

    // A title change that cannot reach the backend and is queued in the outbox instead.
    void renameOffline(SyncWorld &world, const QString &id, const QString &title)
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}}));
        NotesRepository &repo = world.scope.read(notesRepositoryProvider);
        QVERIFY(awaitTask(repo.updateColumns(id, QJsonObject{{"title", title}})).has_value());
    }

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        QVERIFY(m_backend.reset());
    }

    void burstOfChangesDrainsOnce400msAfterTheLast()
    {
        SyncWorld world(m_backend);
        world.signIn("ada@example.com");
        const Note note = storedNote(world, "First");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());

        // GIVEN three changes queued offline, 200 ms apart
        renameOffline(world, note.id(), "Second");
        world.timers.advance(200ms);
        renameOffline(world, note.id(), "Third");
        world.timers.advance(200ms);
        renameOffline(world, note.id(), "Fourth");
        const int patchesBefore = world.http->count("PATCH", "notes");

        // WHEN 399 ms pass after the last one, nothing is sent
        world.timers.advance(399ms);
        QTest::qWait(50);
        QCOMPARE(world.http->count("PATCH", "notes"), patchesBefore);
        QCOMPARE(serverNote(note.id()).value("title").toString(), QString("First"));

        // THEN at 400 ms one drain replays them and the lists reload once
        world.timers.advance(1ms);
        QTRY_COMPARE(world.tasks->refreshes, 1);
        QTRY_VERIFY(!sync.isDraining());
        QCOMPARE(serverNote(note.id()).value("title").toString(), QString("Fourth"));
        QCOMPARE(awaitTask(world.cache().outbox().pendingOpCount(note.userId())), 0);
        QVERIFY(world.pendingIds().isEmpty());
        // The rows the drain removed asked again; that drain finds the outbox empty and reloads nothing.
        world.timers.advance(400ms);
        QTest::qWait(100);
        QTRY_VERIFY(!sync.isDraining());
        QCOMPARE(world.tasks->refreshes, 1);
    }

    void aSecondDrainWhileOneRunsDoesNotReplayAgain()
    {
        SyncWorld world(m_backend);
        world.signIn("ada@example.com");
        const Note note = storedNote(world, "First");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        renameOffline(world, note.id(), "Second");
        QCOMPARE(world.pendingIds(), QSet<QString>{});
        awaitTask(sync.refreshPending());
        QCOMPARE(world.pendingIds(), QSet<QString>{note.id()});

        // GIVEN a drain that waits on a slow backend
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"delay_ms", 400}, {"count", 1}}));
        const int patchesBefore = world.http->count("PATCH", "notes");
        auto first = sync.maybeDrain();
        QTRY_VERIFY(sync.isDraining());

        // WHEN another drain is asked for, it returns while the first still runs
        awaitTask(sync.maybeDrain());
        QVERIFY(sync.isDraining());

        // THEN the change was replayed once and the lists reloaded once
        awaitTask(std::move(first));
        QCOMPARE(world.http->count("PATCH", "notes") - patchesBefore, 1);
        QCOMPARE(world.tasks->refreshes, 1);
        QCOMPARE(serverNote(note.id()).value("title").toString(), QString("Second"));
        QVERIFY(world.pendingIds().isEmpty());
    }

    void emptyOutboxOnlySavesWaitingNotesAndRefreshesThePendingMarks()
    {
        SyncWorld world(m_backend);
        const QString userId = world.signIn("ada@example.com");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        world.scope.read(pendingSyncIdsProvider).set({"stale"});
        awaitTask(world.drafts().save(userId, PendingTextNote{.draftId = newId(), .noteId = std::nullopt, .text = "Typed offline", .title = "Waiting",
                                                              .language = "en", .savedAt = QDateTime::currentDateTimeUtc()}));
        const int folderReads = world.http->count("GET", "folders");

        awaitTask(sync.maybeDrain());

        QCOMPARE(serverNoteCount(userId), 1);
        QVERIFY(world.pendingIds().isEmpty());
        QCOMPARE(world.tasks->refreshes, 0);
        QCOMPARE(world.http->count("GET", "folders"), folderReads);
    }

    void signedOutTheEmptyDrainReloadsTheListsWithoutAskingTheBackend()
    {
        // GIVEN nobody signed in, with the notes and folders lists made as the app makes them
        SyncWorld world(m_backend);
        NotesNotifier &notes = world.scope.read(notesProvider);
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        const int before = world.tasks->refreshes;

        // WHEN the outbox drains (at start, back online, on resume)
        awaitTask(sync.maybeDrain());
        awaitTask(sync.maybeDrain());
        QTest::qWait(100);

        // THEN the lists start over empty, and nothing that needs a user reaches the backend
        QCOMPARE(world.tasks->refreshes, before + 2);
        QVERIFY(world.pendingIds().isEmpty());
        QCOMPARE(notes.count(), 0);
        QCOMPARE(world.http->count("GET", "notes"), 0);
        QCOMPARE(world.http->count("GET", "folders"), 0);
        QCOMPARE(awaitTask(notes.refreshNotes()), false);
        QCOMPARE(world.http->count("GET", "notes"), 0);
    }

    void offlineNothingIsSent()
    {
        SyncWorld world(m_backend);
        world.signIn("ada@example.com");
        const Note note = storedNote(world, "First");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        renameOffline(world, note.id(), "Second");
        world.goOffline();

        world.timers.advance(400ms);
        awaitTask(sync.maybeDrain());
        awaitTask(sync.maybeReconcile());

        QCOMPARE(world.tasks->refreshes, 0);
        QCOMPARE(awaitTask(world.cache().outbox().pendingOpCount(note.userId())), 1);
        QCOMPARE(serverNote(note.id()).value("title").toString(), QString("First"));
    }

    void theFeedFollowsTheSignedInUser()
    {
        SyncWorld world(m_backend);
        const QString ada = world.signIn("ada@example.com");
        NoteSyncController &sync = world.sync();
        QVERIFY(sync.channel());
        QCOMPARE(sync.channel()->topic(), "realtime:notes-sync-" + ada);
        awaitTask(world.cache().outbox().enqueueOp(newId(), "delete", {}, ada));
        awaitTask(sync.refreshPending());
        QCOMPARE(world.pendingIds().size(), 1);

        // Signed out: no feed, no marks.
        world.signOut();
        sync.onUserChanged();
        QVERIFY(!sync.channel());
        QTRY_VERIFY(world.pendingIds().isEmpty());
        QVERIFY(world.client().realtime().channels().isEmpty());

        // Another user signs in: the feed is theirs.
        const QString bob = world.signIn("bob@example.com");
        sync.onUserChanged();
        QVERIFY(sync.channel());
        QCOMPARE(sync.channel()->topic(), "realtime:notes-sync-" + bob);
        QCOMPARE(world.client().realtime().channels().size(), 1);
        QTRY_VERIFY(sync.channel()->isJoined());
    }

    void feedChangesReachTheCacheAndRefreshTheListOnce()
    {
        SyncWorld world(m_backend);
        const QString ada = world.signIn("ada@example.com");
        const Note kept = storedNote(world, "Kept");
        const Note removed = storedNote(world, "Removed");
        NotesNotifier &notes = world.scope.read(notesProvider);
        QTRY_VERIFY(!notes.isLoading());
        NoteSyncController &sync = world.sync();
        QTest::qWait(200);
        const int listReads = world.http->count("GET", "notes");

        // GIVEN a deletion, another user's row, and a change without a text id
        const PostgresChangePayload deletion = change("DELETE", {}, QJsonObject{{"id", removed.id()}});
        const QString foreignId = newId();
        const PostgresChangePayload foreign = change("INSERT", QJsonObject{{"id", foreignId}, {"user_id", newId()}, {"title", "Not mine"}});
        const PostgresChangePayload idless = change("UPDATE", QJsonObject{{"id", 7}, {"user_id", ada}});
        sync.handleChange(deletion, ada);
        world.timers.advance(300ms);
        sync.handleChange(foreign, ada);
        sync.handleChange(idless, ada);

        // THEN the deleted row leaves the cache, the other user's row is not cached
        QTRY_VERIFY(!awaitTask(world.cache().getNoteRaw(removed.id())).has_value());
        QVERIFY(!awaitTask(world.cache().getNoteRaw(foreignId)).has_value());
        QVERIFY(awaitTask(world.cache().getNoteRaw(kept.id())).has_value());

        // AND the list is read again once, 600 ms after the last change that counted
        world.timers.advance(599ms);
        QTest::qWait(50);
        QCOMPARE(world.http->count("GET", "notes"), listReads);
        world.timers.advance(1ms);
        QTRY_VERIFY(world.http->count("GET", "notes") > listReads);
        QTest::qWait(200);
        const int afterRefresh = world.http->count("GET", "notes");
        world.timers.advance(1000ms);
        QTest::qWait(50);
        QCOMPARE(world.http->count("GET", "notes"), afterRefresh);
    }

    void anEditOnAnotherDeviceArrivesThroughTheFeed()
    {
        SyncWorld world(m_backend, false);
        world.signIn("ada@example.com");
        const Note note = storedNote(world, "Before");
        NoteSyncController &sync = world.sync();
        NotesNotifier &notes = world.scope.read(notesProvider);
        QTRY_COMPARE(notes.count(), 1);
        QVERIFY(sync.channel());
        QTRY_VERIFY(sync.channel()->isJoined());

        // WHEN a second client of the same user renames the note (signed in a minute later, when a new code may
        // be sent)
        QVERIFY(m_backend.advanceClock(61));
        const QString otherDevice = m_backend.signInWithCode("ada@example.com");
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/notes?id=eq." + note.id(), QJsonObject{{"title", "After"}}, otherDevice).status, 204);

        // THEN this client's cache and list have it within about a second
        QTRY_VERIFY_WITH_TIMEOUT(awaitTask(world.cache().getNoteRaw(note.id())).value_or(QJsonObject{}).value("title").toString() == "After", 1500);
        QTRY_VERIFY_WITH_TIMEOUT(!notes.notes().isEmpty() && notes.notes().first().title() == "After", 2000);
    }

    void waitingTextNotesAreSaved_data()
    {
        QTest::addColumn<QString>("tiedTo"); // "none", "stored" or "gone"
        QTest::addColumn<bool>("created");
        QTest::newRow("a new note") << "none" << true;
        QTest::newRow("its stored note") << "stored" << false;
        QTest::newRow("a stored note that is gone") << "gone" << true;
    }

    void waitingTextNotesAreSaved()
    {
        QFETCH(QString, tiedTo);
        QFETCH(bool, created);
        SyncWorld world(m_backend);
        const QString userId = world.signIn("ada@example.com");
        const Note stored = storedNote(world, "Stored");
        // The list's refresh from the backend comes back late, as on a busy machine.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "GET"}, {"delay_ms", 300}, {"count", 2}}));
        NoteSyncController &sync = world.sync();
        NotesNotifier &notes = world.scope.read(notesProvider);
        QTRY_COMPARE(notes.count(), 1);
        QTRY_VERIFY(!sync.isDraining());
        // The cached list shows first; the refresh that follows orders it by creation time again, so it
        // has to be back before a note is put at the top.
        QTRY_VERIFY(!notes.hasMore());

        // GIVEN a text note typed offline two days ago
        const QDateTime typedAt = QDateTime::currentDateTimeUtc().addDays(-2).addMSecs(-QDateTime::currentMSecsSinceEpoch() % 1000);
        PendingTextNote draft{.draftId = newId(), .noteId = std::nullopt, .text = "Buy bread", .title = "Shopping", .language = "en", .savedAt = typedAt};
        if (tiedTo == "stored")
            draft.noteId = stored.id();
        else if (tiedTo == "gone")
            draft.noteId = newId();
        awaitTask(world.drafts().save(userId, draft));

        // WHEN the sync sends waiting notes
        awaitTask(sync.flushPendingTextNotes());

        // THEN it is on the server, listed at the top, and no longer waits on disk
        QVERIFY(awaitTask(world.drafts().list(userId)).isEmpty());
        QCOMPARE(serverNoteCount(userId), created ? 2 : 1);
        QCOMPARE(notes.count(), created ? 2 : 1);
        const Note top = notes.notes().first();
        QCOMPARE(top.title(), QString("Shopping"));
        QCOMPARE(top.refinedText(), QString("Buy bread"));
        const QJsonObject row = serverNote(top.id());
        QCOMPARE(row.value("original_text").toString(), QString("Buy bread"));
        if (created) {
            QVERIFY(top.id() != stored.id());
            // It keeps the time it was typed.
            QCOMPARE(Timestamp::tryParse(row.value("created_at").toString())->toDateTime().toMSecsSinceEpoch(), typedAt.toMSecsSinceEpoch());
            QCOMPARE(world.analytics->events().size(), 1);
            QCOMPARE(world.analytics->events().first().name, QString("note_created"));
            QCOMPARE(world.analytics->events().first().parameters.value("source").toString(), QString("quick_note_direct"));
        } else {
            QCOMPARE(top.id(), stored.id());
            QVERIFY(world.analytics->events().isEmpty());
        }
    }

    void aWaitingNoteQueuedOnTheWayKeepsItsTime()
    {
        SyncWorld world(m_backend);
        const QString userId = world.signIn("ada@example.com");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        const QDateTime typedAt = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000 - 86'400'000, Qt::UTC);
        awaitTask(world.drafts().save(userId, PendingTextNote{.draftId = newId(), .noteId = std::nullopt, .text = "Call Mo",
                                                              .title = "Calls", .language = "en", .savedAt = typedAt}));

        // GIVEN the connection drops as the note is sent: it is queued instead
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "POST"}, {"drop", "before"}, {"count", 1}}));
        awaitTask(sync.flushPendingTextNotes());
        QCOMPARE(serverNoteCount(userId), 0);
        QCOMPARE(awaitTask(world.cache().outbox().pendingOpCount(userId)), 1);

        // WHEN the outbox is replayed
        awaitTask(sync.maybeDrain());

        // THEN the stored note carries the time it was typed
        const auto rows = m_backend.request("GET", "/rest/v1/notes?select=*&user_id=eq." + userId, {}, m_backend.serviceKey()).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(Timestamp::tryParse(rows.first().toObject().value("created_at").toString())->toDateTime().toMSecsSinceEpoch(),
                 typedAt.toMSecsSinceEpoch());
        QCOMPARE(rows.first().toObject().value("title").toString(), QString("Calls"));
    }

    void theCacheIsReconciledEvery15Minutes()
    {
        SyncWorld world(m_backend);
        const QString ada = world.signIn("ada@example.com");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        // GIVEN a cached note the server no longer has
        const QString gone = newId();
        awaitTask(world.cache().upsertNotes(QJsonArray{QJsonObject{{"id", gone}, {"user_id", ada}, {"title", "Gone"},
                                                                   {"created_at", "2020-01-01T00:00:00Z"}, {"updated_at", "2020-01-01T00:00:00Z"}}}));
        world.timers.advance(899s);
        QTest::qWait(50);
        QVERIFY(!sync.isReconciling());
        QVERIFY(awaitTask(world.cache().getNoteRaw(gone)).has_value());

        world.timers.advance(1s);
        QTRY_VERIFY(!awaitTask(world.cache().getNoteRaw(gone)).has_value());
        QTRY_VERIFY(!sync.isReconciling());
    }

    void theAppCatchesUpAtStartAndOnResumeAndFollowsTheUser()
    {
        SyncWorld world(m_backend);
        const QString ada = world.signIn("ada@example.com");
        const auto cacheGoneNote = [&] {
            const QString id = newId();
            awaitTask(world.cache().upsertNotes(QJsonArray{QJsonObject{{"id", id}, {"user_id", ada}, {"title", "Gone"},
                                                                       {"created_at", "2020-01-01T00:00:00Z"},
                                                                       {"updated_at", "2020-01-01T00:00:00Z"}}}));
            return id;
        };
        const QString goneAtStart = cacheGoneNote();

        // At start: the sync is made, and a drain then a reconcile drop the note the server no longer has.
        QObject root;
        QVERIFY(NoteSyncTriggers::attach(world.scope, &root));
        QVERIFY(world.scope.exists(noteSyncControllerProvider));
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!awaitTask(world.cache().getNoteRaw(goneAtStart)).has_value());
        QTRY_VERIFY(!sync.isReconciling());

        // Back in front: again.
        const QString goneLater = cacheGoneNote();
        world.lifecycle->setState(AppLifecycleState::hidden);
        QTest::qWait(100);
        QVERIFY(awaitTask(world.cache().getNoteRaw(goneLater)).has_value());
        world.lifecycle->setState(AppLifecycleState::resumed);
        QTRY_VERIFY(!awaitTask(world.cache().getNoteRaw(goneLater)).has_value());

        // The feed follows sign-out and the next sign-in.
        QCOMPARE(sync.channel()->topic(), "realtime:notes-sync-" + ada);
        world.signOut();
        QTRY_VERIFY(!sync.channel());
        const QString bob = world.signIn("bob@example.com");
        QTRY_VERIFY(sync.channel());
        QCOMPARE(sync.channel()->topic(), "realtime:notes-sync-" + bob);
    }

    void disposingClearsTheHooksAndTheFeed()
    {
        SyncWorld world(m_backend);
        world.signIn("ada@example.com");
        const Note note = storedNote(world, "First");
        NoteSyncController &sync = world.sync();
        QTRY_VERIFY(!sync.isDraining());
        QVERIFY(world.tasks->hook != nullptr);
        QCOMPARE(world.client().realtime().channels().size(), 1);

        world.scope.invalidate(noteSyncControllerProvider);

        QVERIFY(world.tasks->hook == nullptr);
        QVERIFY(world.client().realtime().channels().isEmpty());
        renameOffline(world, note.id(), "Second");
        QCOMPARE(world.timers.pending(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestNoteSyncController)
#include "tst_note_sync_controller.moc"
