/*
 * Checks how the folder state behaves when local changes, the cache and the backend disagree. The
 * backend and the signed-in user last for the whole run, while the cache, writer, repositories and
 * notifiers are built afresh for each test. A test first stores its rows and lists its notes, then
 * starts the notifiers, and after that injects faults, acts and compares. Results are read from
 * four places: the notifiers, the listed notes that the link changes, the outbox in the cache and
 * the recorded analytics events.
 */
#include "analytics/analytics_client.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/folders/data/folders_outbox.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <algorithm>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Only events are kept; the other calls finish at once without a trace. One instance serves all
// tests, so init() has to empty it.
class RecordingAnalytics : public AnalyticsClient
{
public:
    // A QCoro task starts running when called, so the event is recorded even if the caller never
    // awaits the task.
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override
    {
        events.append({name, parameters});
        co_return;
    }
    QCoro::Task<void> logScreenView(QString) override { co_return; }
    QCoro::Task<void> setUserProperty(QString, std::optional<QString>) override { co_return; }
    QCoro::Task<void> setUserId(std::optional<QString>) override { co_return; }

    int count(const QString &name) const
    {
        // The cast gives QCOMPARE an int to set against the int literals in the tests.
        return int(std::count_if(events.begin(), events.end(), [&](const auto &event) { return event.first == name; }));
    }
    QList<std::pair<QString, QVariantMap>> events;
};

// The id doubles as the name and the creation time is fixed, so folders built here differ only in
// id and sort order.
Folder folderAt(const QString &id, int sortOrder)
{
    return Folder::fromJson(QJsonObject{{"id", id}, {"name", id}, {"sort_order", sortOrder}, {"created_at", "2024-01-01T00:00:00Z"}});
}

// Keeps the order of the list, so comparing the result checks the sequence as well as the
// membership.
QStringList idsOf(const QList<Folder> &folders)
{
    QStringList ids;
    for (const Folder &folder : folders)
        ids.append(folder.id());
    return ids;
}

QList<int> ordersOf(const QList<Folder> &folders)
{
    QList<int> orders;
    for (const Folder &folder : folders)
        orders.append(folder.sortOrder());
    return orders;
}

} // namespace

// The notes list as the link sees it (note id -> folder id, none: unfiled), with notes filed one by one
// through the real notes store.
class ListedNotesLink : public FolderNotesLink
{
public:
    // Holds references only: the map and the notes repository belong to the test and must outlive
    // the link. cleanup() drops the folder state that uses the link before it drops the
    // repository.
    ListedNotesLink(QHash<QString, std::optional<QString>> &listed, NotesRepository &notes)
        : m_listed(listed)
        , m_notes(notes)
    {
    }

    // An unlisted note is left out of the result, while a listed but unfiled one is present with
    // an empty value. Callers need that difference: a note whose old folder is unknown can't be
    // subtracted from any count.
    QHash<QString, std::optional<QString>> knownFolders(const QStringList &ids) const override
    {
        QHash<QString, std::optional<QString>> known;
        for (const QString &id : ids) {
            if (m_listed.contains(id))
                known.insert(id, m_listed.value(id));
        }
        return known;
    }

    void refile(const QStringList &ids, const std::optional<QString> &target) override
    {
        for (const QString &id : ids) {
            // Without this check, insert() would add notes that the list doesn't show.
            if (m_listed.contains(id))
                m_listed.insert(id, target);
        }
    }

    // Changes values in place and leaves the keys alone, so the iterator stays valid. An unfiled
    // note holds no value and therefore never equals the folder id.
    void unfile(const QString &folderId) override
    {
        for (auto it = m_listed.begin(); it != m_listed.end(); ++it) {
            if (it.value() == folderId)
                it.value() = std::nullopt;
        }
    }

    QCoro::Task<> fileNote(QString noteId, std::optional<QString> folderId) override
    {
        // Unfiling has to send an explicit JSON null; leaving the column out would not clear it.
        const QJsonObject columns{{"folder_id", folderId ? QJsonValue(*folderId) : QJsonValue()}};
        co_await m_notes.updateColumns(std::move(noteId), columns);
    }

private:
    QHash<QString, std::optional<QString>> &m_listed;
    NotesRepository &m_notes;
};

// The folder state over the stand-in backend: changes show at once, a refused reorder rolls back, moves and
// deleted folders move the counts locally, and a recount made stale by a local change is dropped.
class TestFoldersNotifier : public QObject
{
    Q_OBJECT

private:
    // Each member is built from ones declared above it. cleanup() and cleanupTestCase() release
    // them in the reverse order of their creation.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<FoldersRepository> m_repo;
    std::unique_ptr<NotesRepository> m_notes;
    std::unique_ptr<AuthStateNotifier> m_authState;
    std::unique_ptr<CurrentUserNotifier> m_currentUser;
    std::unique_ptr<FolderCountsNotifier> m_counts;
    std::unique_ptr<LastFolderMoveNotifier> m_lastMove;
    std::unique_ptr<FoldersNotifier> m_folders;
    RecordingAnalytics m_analytics;
    // The notes list as the link sees it: note id -> folder id (none: unfiled).
    QHash<QString, std::optional<QString>> m_listed;

    // Inserts the notes in one request and returns the ids found in the stored rows. The notes are
    // not listed for the link; a test that wants that calls listNotes() as well.
    QStringList storeNotes(int count, const QJsonValue &folderId = QJsonValue::Null)
    {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}, {"folder_id", folderId}});
        // select() asks for the stored rows back, because the ids are not set here and have to be
        // read from the answer.
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(rows).select().execute()).rows();
        // The cache gets the same rows, so server and cache agree when a test begins.
        awaitTask(m_cache->upsertNotes(stored));
        QStringList ids;
        for (const QJsonValue &row : stored)
            ids.append(row.toObject().value("id").toString());
        return ids;
    }

    // Makes the link aware of these notes. Stored notes that are not passed here stay unknown to
    // it, which some tests rely on.
    void listNotes(const QStringList &ids, const std::optional<QString> &folder)
    {
        for (const QString &id : ids)
            m_listed.insert(id, folder);
    }

    // Call this after the test's rows are stored, since the first list and counts are loaded here.
    // Both builds are awaited, so folders() and counts() can be dereferenced afterwards. A fault
    // injected before this call also hits the loading.
    void startNotifiers()
    {
        m_counts = std::make_unique<FolderCountsNotifier>(*m_repo, *m_currentUser);
        m_lastMove = std::make_unique<LastFolderMoveNotifier>();
        m_folders = std::make_unique<FoldersNotifier>(*m_repo, *m_currentUser, *m_counts, *m_lastMove, &m_analytics);
        m_folders->setNotesLink(std::make_shared<ListedNotesLink>(m_listed, *m_notes));
        awaitTask(m_counts->built());
        awaitTask(m_folders->built());
    }

    // Changes still waiting to be replayed for the signed-in user; an empty list means that
    // nothing was queued.
    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // Also fills in m_userId, which the outbox lookups and the cache key depend on.
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_authState = std::make_unique<AuthStateNotifier>(m_client->auth());
        m_currentUser = std::make_unique<CurrentUserNotifier>(*m_authState);
        // The notifiers take the user from here and the tests use m_userId, so both must name the
        // same user.
        QCOMPARE(m_currentUser->userId(), m_userId);
    }

    void init()
    {
        // Must come first: a test that stopped at a failed check may have left a fault behind, and
        // it would hit the table clearing below.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"notes", "folders"});
        // A new directory gives each test an empty cache and an empty outbox.
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<FoldersRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_notes = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        // The events and the listed notes are plain members that are not rebuilt, so they are
        // emptied by hand.
        m_analytics.events.clear();
        m_listed.clear();
    }

    // Users go before what they use: the notifiers before the repositories, those before the
    // writer and the cache, and the cache before the directory it was opened in.
    void cleanup()
    {
        m_folders.reset();
        m_lastMove.reset();
        m_counts.reset();
        m_notes.reset();
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_dir.reset();
    }

    void cleanupTestCase()
    {
        m_currentUser.reset();
        m_authState.reset();
        m_client.reset();
    }

    // newIndex is a slot in the list as it stands before the move, so 3 means "after the last of
    // three". An empty expected order means that no reorder should result.
    void computeFolderReorder_data()
    {
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("changed");

        // Taking "a" out shifts slot 3 down to index 2. The orders become b=0, c=1, a=2, where
        // they were 1, 2 and 0, so all three folders count as changed.
        QTest::newRow("first to the end slot") << 0 << 3 << QStringList{"b", "c", "a"} << QStringList{"b", "c", "a"};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{"c", "a", "b"} << QStringList{"c", "a", "b"};
        // "c" keeps sort order 2, so it is missing from the changed folders and needs no write.
        QTest::newRow("middle up one") << 1 << 0 << QStringList{"b", "a", "c"} << QStringList{"b", "a"};
        QTest::newRow("past the end is clamped") << 0 << 10 << QStringList{"b", "c", "a"} << QStringList{"b", "c", "a"};
        QTest::newRow("same position") << 1 << 1 << QStringList() << QStringList();
        // Slot 2 lies directly behind "b" at index 1. Once "b" is taken out the slot becomes index
        // 1 again, so nothing moves.
        QTest::newRow("slot just after itself") << 1 << 2 << QStringList() << QStringList();
        QTest::newRow("negative position") << -1 << 0 << QStringList() << QStringList();
        // Valid old positions are 0 to 2; unlike the target slot, the old position is not clamped.
        QTest::newRow("position past the end") << 3 << 0 << QStringList() << QStringList();
    }

    void computeFolderReorder()
    {
        QFETCH(int, oldIndex);
        QFETCH(int, newIndex);
        QFETCH(QStringList, order);
        QFETCH(QStringList, changed);
        const QList<Folder> folders{folderAt("a", 0), folderAt("b", 1), folderAt("c", 2)};
        const std::optional<FolderReorder> result = FoldersNotifier::computeFolderReorder(folders, oldIndex, newIndex);
        if (order.isEmpty()) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QCOMPARE(idsOf(result->folders), order);
        // The sort orders are renumbered from 0 in the new sequence, whichever folder moved.
        QCOMPARE(ordersOf(result->folders), (QList<int>{0, 1, 2}));
        QCOMPARE(idsOf(result->changed), changed);
    }

    void createdFoldersAreAppendedAfterTheLargestSortOrder()
    {
        startNotifiers();
        QVERIFY(m_folders->folders() && m_folders->folders()->isEmpty());
        const Folder first = awaitTask(m_folders->createFolder(" Work ", QStringLiteral("slate"), QStringLiteral("folder")));
        // The list is empty, so the first folder gets 1, not 0.
        QCOMPARE(first.sortOrder(), 1);
        QCOMPARE(first.name(), QStringLiteral("Work"));
        // The sort order is written through the repository, behind the notifier's back, so the
        // refresh below is needed before the notifier can be relied on to know it.
        for (int order = 2; order <= 4; ++order)
            awaitTask(m_repo->update(awaitTask(m_folders->createFolder("More", std::nullopt, std::nullopt)).id(), QJsonObject{{"sort_order", order}}));
        awaitTask(m_folders->refresh());
        const Folder last = awaitTask(m_folders->createFolder("Last", std::nullopt, std::nullopt));
        // The largest order held is 4, so the new folder gets 4 + 1 = 5.
        QCOMPARE(last.sortOrder(), 5);
        QCOMPARE(m_folders->folders()->constLast().id(), last.id());
        // One event for the first folder, three from the loop and one for the last; the repository
        // updates add none.
        QCOMPARE(m_analytics.count("folder_created"), 5);
        // The event only says whether a colour and an icon were given, not which ones.
        QCOMPARE(m_analytics.events.at(0).second, (QVariantMap{{"has_color", true}, {"has_icon", true}}));

        // Passing no colour removes the "slate" set at creation instead of leaving it as it was.
        awaitTask(m_folders->renameFolder(first.id(), "  Job ", std::nullopt, QStringLiteral("star")));
        QCOMPARE(m_folders->folderById(first.id())->name(), QStringLiteral("Job"));
        QVERIFY(!m_folders->folderById(first.id())->color());
    }

    void refusedReorderRollsBack()
    {
        // GIVEN three folders
        startNotifiers();
        for (const char *name : {"A", "B", "C"})
            awaitTask(m_folders->createFolder(name, std::nullopt, std::nullopt));
        const QStringList before = idsOf(*m_folders->folders());
        QStringList seen;
        // Connected after the three creations, so only the state changes of the reorder are
        // collected.
        connect(m_folders.get(), &FoldersNotifier::stateChanged, this, [&] { seen.append(idsOf(m_folders->folders().value_or(QList<Folder>())).join(',')); });

        // WHEN the first is dragged to the end while the backend refuses folder writes
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"method", "PATCH"}, {"status", 400}, {"body", QJsonObject{{"message", "no"}}}, {"count", -1}}));
        // An answer with status 400 is a refusal and not a lost connection, so the error reaches
        // the caller instead of the change going to the outbox.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_folders->reorderFolders(0, 3)));

        // THEN the new order showed at once, then the old one came back, and nothing was queued
        const QStringList moved{before.at(1), before.at(2), before.at(0)};
        // Compares the whole sequence, so a missing, extra or swapped state change fails the test.
        QCOMPARE(seen, (QStringList{moved.join(','), before.join(',')}));
        QCOMPARE(idsOf(*m_folders->folders()), before);
        QVERIFY(pending().isEmpty());

        // AND a later reorder still runs once the backend accepts writes again
        QVERIFY(m_backend.clearFaults());
        // Moves the last folder to the front. The refresh afterwards reloads the list, which shows
        // that the order was saved and not just displayed.
        awaitTask(m_folders->reorderFolders(2, 0));
        awaitTask(m_folders->refresh());
        QCOMPARE(idsOf(*m_folders->folders()), (QStringList{before.at(2), before.at(0), before.at(1)}));
    }

    void offlineCreateRenameAndDeleteReplay()
    {
        startNotifiers();
        const Folder kept = awaitTask(m_folders->createFolder("Kept", std::nullopt, std::nullopt));
        // Three dropped requests match the three changes below, one each, so the replay later gets
        // through.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"drop", "before"}, {"count", 3}}));

        // The folder has a usable id although the server hasn't seen it, which lets the rename
        // address it while offline.
        const Folder created = awaitTask(m_folders->createFolder("Trip", std::nullopt, std::nullopt));
        awaitTask(m_folders->renameFolder(created.id(), "Holiday", QStringLiteral("teal"), std::nullopt));
        awaitTask(m_folders->deleteFolder(kept.id()));
        QCOMPARE(idsOf(*m_folders->folders()), QStringList{created.id()});
        QCOMPARE(m_folders->folders()->at(0).name(), QStringLiteral("Holiday"));
        QCOMPARE(pending().size(), 3);

        // The outbox replays them, and the refreshed list is the backend's
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerFoldersOutboxReplayers});
        // Replay has to keep the order of the changes, as the rename applies to a folder that only
        // the queued creation brings into being.
        QVERIFY(awaitTask(drainer.drain()));
        awaitTask(m_folders->refresh());
        QCOMPARE(idsOf(*m_folders->folders()), QStringList{created.id()});
        QCOMPARE(m_folders->folders()->at(0).name(), QStringLiteral("Holiday"));
        QCOMPARE(m_folders->folders()->at(0).color(), std::optional<QString>(QStringLiteral("teal")));
    }

    void movesUpdateTheListAndTheCounts()
    {
        // GIVEN a folder, three unfiled notes of which two are listed, and counts held
        const Folder target = awaitTask(m_repo->create("Target", std::nullopt, std::nullopt, 1, m_userId));
        // Stored before the notifiers start, so the first count already includes all three.
        const QStringList ids = storeNotes(3);
        listNotes(ids.mid(0, 2), std::nullopt);
        startNotifiers();
        QCOMPARE(m_counts->counts()->unfiled(), 3);

        // WHEN all three (one given twice) are moved
        QSignalSpy counted(m_counts.get(), &FolderCountsNotifier::stateChanged);
        // Four ids go in, but only three distinct notes. The repeated one must not be counted,
        // logged or remembered twice.
        awaitTask(m_folders->moveNotes(ids + QStringList{ids.at(0)}, target.id()));

        // THEN the listed notes carry the folder, the counts moved for the two known ones at once, and the
        // recount that follows gives the backend's exact numbers
        QCOMPARE(m_listed.value(ids.at(0)), std::optional<QString>(target.id()));
        // Read before the recount arrives: the third note is unknown to the link, so only two
        // move, giving 2 in the folder and 3 - 2 = 1 unfiled.
        QCOMPARE(m_counts->counts()->forFolder(target.id()), 2);
        QCOMPARE(m_counts->counts()->unfiled(), 1);
        // Keeps the event loop running until the recount is in; a plain comparison would still see
        // 2.
        QTRY_COMPARE(m_counts->counts()->forFolder(target.id()), 3);
        QCOMPARE(m_counts->counts()->unfiled(), 0);
        QVERIFY(m_counts->counts()->exact());
        // One event per distinct note, not one per call.
        QCOMPARE(m_analytics.count("note_moved_to_folder"), 3);
        QVERIFY(m_lastMove->value());
        QCOMPARE(m_lastMove->value()->noteIds, ids);
    }

    void offlineMoveIsQueuedNoteByNote()
    {
        const Folder target = awaitTask(m_repo->create("Target", std::nullopt, std::nullopt, 1, m_userId));
        const QStringList ids = storeNotes(3);
        listNotes(ids, std::nullopt);
        startNotifiers();
        // Four dropped requests leave room for one joint move and then one attempt for each of the
        // three notes.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"drop", "before"}, {"count", 4}}));

        // Must not throw: a move that ends up in the outbox counts as done for the caller, the
        // counts and the analytics.
        awaitTask(m_folders->moveNotes(ids, target.id()));

        const QList<OutboxOp> ops = pending();
        QCOMPARE(ops.size(), 3);
        for (const OutboxOp &op : ops) {
            QCOMPARE(op.op, QStringLiteral("update"));
            QCOMPARE(op.payload.value("columns").toObject().value("folder_id").toString(), target.id());
        }
        QCOMPARE(m_analytics.count("note_moved_to_folder"), 3);
        QCOMPARE(m_counts->counts()->forFolder(target.id()), 3);
        QCOMPARE(m_listed.value(ids.at(2)), std::optional<QString>(target.id()));
    }

    void offlineMoveWithoutTheNotesFailsAndQueuesNothing()
    {
        // GIVEN a folder state that reaches no notes, and a backend out of reach
        const Folder target = awaitTask(m_repo->create("Target", std::nullopt, std::nullopt, 1, m_userId));
        const QStringList ids = storeNotes(2);
        startNotifiers();
        // Has to follow startNotifiers(), which installs a link of its own.
        m_folders->setNotesLink(nullptr);
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"drop", "before"}, {"count", 4}}));

        // WHEN the notes are moved
        bool failed = false;
        try {
            // With no link there is nothing to file the notes one by one, so the failed request
            // has to surface as an error.
            awaitTask(m_folders->moveNotes(ids, target.id()));
        } catch (...) {
            failed = true;
        }

        // THEN the move is reported as failed, and nothing is queued or counted as moved
        QVERIFY(failed);
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_counts->counts()->forFolder(target.id()), 0);
        QCOMPARE(m_analytics.count("note_moved_to_folder"), 0);
    }

    void deletedFolderUnfilesItsNotes()
    {
        const Folder folder = awaitTask(m_repo->create("Doomed", std::nullopt, std::nullopt, 1, m_userId));
        const QStringList ids = storeNotes(4, folder.id());
        // One note that was unfiled all along, so the total afterwards is 4 + 1 = 5.
        storeNotes(1);
        listNotes(ids, folder.id());
        startNotifiers();
        QCOMPARE(m_counts->counts()->forFolder(folder.id()), 4);

        awaitTask(m_folders->deleteFolder(folder.id()));

        QCOMPARE(m_counts->counts()->unfiled(), 5);
        // The entry itself must be gone. forFolder() can't show this, as it also gives 0 for a
        // folder without notes.
        QVERIFY(!m_counts->counts()->byFolder().contains(folder.id()));
        for (const QString &id : ids)
            QCOMPARE(m_listed.value(id), std::optional<QString>());
        QVERIFY(!m_folders->folderById(folder.id()));
    }

    void staleRecountIsDiscarded()
    {
        // GIVEN counts held for two unfiled notes, and a recount under way
        storeNotes(2);
        startNotifiers();
        QCOMPARE(m_counts->counts()->unfiled(), 2);
        // Injected after the first counts are loaded, so the single delay falls on the recount
        // started below.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"delay_ms", 300}, {"count", 1}}));
        // The task starts at once and is awaited only later, which leaves a gap for the local
        // change while the answer is held back.
        QCoro::Task<> recount = m_counts->refresh();

        // WHEN a local move changes the counts before the recount answers
        m_counts->notesMoved(true, {std::nullopt}, QStringLiteral("folder-x"));
        // A QCoro task can't be copied, so it is moved into the wait.
        awaitTask(std::move(recount));

        // THEN the recount's (older) numbers are dropped
        QCOMPARE(m_counts->counts()->unfiled(), 1);
        QCOMPARE(m_counts->counts()->forFolder("folder-x"), 1);
    }

    void cachedFolderEntry_data()
    {
        QTest::addColumn<QJsonArray>("entry");
        QTest::addColumn<bool>("fetchedFirst");
        // An empty array is a valid cached answer meaning "no folders", so it is shown before the
        // server replies.
        QTest::newRow("empty array") << QJsonArray() << false;
        // Neither row gives a folder: one has no id and the other is a number. Such an entry must
        // not pass for an empty list, so the first state waits for the server.
        QTest::newRow("only unreadable rows") << QJsonArray{QJsonObject{{"name", "no id"}}, 7} << true;
    }

    void cachedFolderEntry()
    {
        QFETCH(QJsonArray, entry);
        QFETCH(bool, fetchedFirst);
        awaitTask(m_repo->create("Server", std::nullopt, std::nullopt, 1, m_userId));
        // Written after the folder is created, so nothing the creation puts in the cache can
        // replace the prepared entry.
        awaitTask(m_cache->putEntry(FoldersRepository::cacheKey(m_userId), entry));
        // The server's answer is held back, so that a readable cache entry is seen before it on a loaded machine.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"delay_ms", 500}, {"count", 1}}));
        startNotifiers();
        // 0 means that the cached empty list was shown first, 1 that the build waited for the
        // server's folder. Either way the list ends up with that one folder.
        QCOMPARE(m_folders->folders()->size(), fetchedFirst ? 1 : 0);
        QTRY_COMPARE(m_folders->folders()->size(), 1);
    }
};

// Runs without a GUI but with an event loop, which the network replies and the QTRY checks need.
QTEST_GUILESS_MAIN(TestFoldersNotifier)
#include "tst_folders_notifier.moc"
