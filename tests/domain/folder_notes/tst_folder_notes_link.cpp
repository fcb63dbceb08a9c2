#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/folder_notes/loaded_notes_folder_link.h"
#include "domain/folders/data/folders_repository.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

using FolderOf = std::optional<QString>;

} // namespace

// The folder state and the loaded notes as the app wires them: real providers in one scope over the stand-in
// backend. Moves refile the listed notes and the open note and move the window totals and the counts without
// asking the backend to count again; a deleted folder unfiles its notes; a refused move changes nothing.
class TestFolderNotesLink : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<InMemorySessionStorage> m_session = std::make_shared<InMemorySessionStorage>();
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProviderScope> m_scope;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }
    NotesNotifier &notes() { return m_scope->read(notesProvider); }
    CurrentNoteNotifier &current() { return m_scope->read(currentNoteProvider); }
    FoldersNotifier &folders() { return m_scope->read(foldersProvider); }
    FolderCountsNotifier &counts() { return m_scope->read(folderCountsProvider); }

    void makeScope()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            // Every scope's client restores the one session signed in at the start.
            options.sessionStorage = m_session;
            return std::make_unique<BackendClient>(std::move(options));
        });
        const QString dbFolder = m_dir->path();
        m_scope->overrideWith(localCacheDbProvider, [dbFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(dbFolder); });
        installFolderNotesLink(*m_scope);
        awaitTask(client().initialize());
    }

    QString storeFolder(const QString &name)
    {
        return awaitTask(m_scope->read(foldersRepositoryProvider).create(name, std::nullopt, std::nullopt, 1, m_userId)).id();
    }

    QStringList storeNotes(int count, const FolderOf &folder)
    {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}, {"folder_id", folder ? QJsonValue(*folder) : QJsonValue()}});
        const QJsonArray stored = awaitTask(client().from("notes").insert(rows).select().execute()).rows();
        QStringList ids;
        for (const QJsonValue &row : stored)
            ids.append(row.toObject().value("id").toString());
        return ids;
    }

    // Builds the notes list, opens the folder windows (so that their totals are known), the counts and the
    // folder list, as the screens would.
    void loadEverything(const QStringList &windows)
    {
        QTRY_VERIFY(notes().state().status == LoadStatus::data);
        for (const QString &key : windows)
            awaitTask(notes().folderWindows().load(key));
        awaitTask(counts().built());
        awaitTask(folders().built());
        QVERIFY(counts().counts());
    }

    FolderOf listedFolderOf(const QString &id)
    {
        for (const Note &note : notes().notes()) {
            if (note.id() == id)
                return note.folderId();
        }
        return QStringLiteral("(not listed)");
    }

    // A folder window's total, -1 while unknown.
    qint64 totalOf(const QString &key) { return notes().folderWindows().view(key).total.value_or(-1); }

    void openNote(const QString &id)
    {
        for (const Note &note : notes().notes()) {
            if (note.id() == id)
                current().set(note);
        }
        QVERIFY(current().note());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        makeScope();
        m_userId = test::signInWithEmailCode(client(), m_backend, QStringLiteral("ada@example.com"));
        QVERIFY(!m_userId.isEmpty());
        m_scope.reset();
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        makeScope();
        QCOMPARE(m_scope->read(currentUserProvider).userId(), m_userId);
        test::clearTables(client(), {"notes", "folders"});
    }

    void cleanup()
    {
        m_scope.reset();
        m_dir.reset();
    }

    void moveRefilesTheLoadedNotes_data()
    {
        QTest::addColumn<bool>("withUnlistedNote");
        QTest::newRow("every moved note listed") << false;
        QTest::newRow("one moved note not listed") << true;
    }

    void moveRefilesTheLoadedNotes()
    {
        QFETCH(bool, withUnlistedNote);
        // GIVEN two notes in folder A (one of them open), one unfiled note, all listed, with the windows of A,
        // B and the unfiled notes open
        const QString a = storeFolder("A");
        const QString b = storeFolder("B");
        const QStringList inA = storeNotes(2, a);
        const QStringList unfiled = storeNotes(1, std::nullopt);
        QStringList moved{inA.at(0), unfiled.at(0)};
        loadEverything({a, b, kUnfiledFolderKey});
        openNote(inA.at(0));
        if (withUnlistedNote) {
            // a note the backend has but the list never loaded
            const QString stranger = storeNotes(1, std::nullopt).at(0);
            moved.append(stranger);
        }
        QCOMPARE(totalOf(a), qint64(2));
        QCOMPARE(totalOf(kUnfiledFolderKey), qint64(1));
        const quint64 generation = counts().generation();

        // WHEN the open note of A and the unfiled note (and the unlisted one) move to B
        awaitTask(folders().moveNotes(moved, b));

        // THEN the list and the open note carry B at once, and the folder windows' totals follow
        QCOMPARE(listedFolderOf(inA.at(0)), FolderOf(b));
        QCOMPARE(listedFolderOf(unfiled.at(0)), FolderOf(b));
        QCOMPARE(listedFolderOf(inA.at(1)), FolderOf(a));
        QCOMPARE(current().note()->folderId(), FolderOf(b));
        QCOMPARE(totalOf(a), qint64(1));
        QCOMPARE(totalOf(b), qint64(2));
        QCOMPARE(totalOf(kUnfiledFolderKey), qint64(0));
        // the counts moved locally for the notes whose previous folder was known
        QCOMPARE(counts().counts()->forFolder(a), 1);
        QCOMPARE(counts().counts()->forFolder(b), 2);
        QCOMPARE(counts().counts()->unfiled(), 0);
        QCOMPARE(counts().generation(), generation + 1);

        if (withUnlistedNote) {
            // a note with an unknown previous folder asks the backend for a recount, which settles exactly
            QTRY_COMPARE(counts().counts()->forFolder(b), 3);
            QCOMPARE(counts().counts()->unfiled(), 0);
            QCOMPARE(counts().generation(), generation + 2);
        } else {
            // every previous folder was known: no recount follows
            QTest::qWait(100);
            QCOMPARE(counts().generation(), generation + 1);
            QCOMPARE(counts().counts()->unfiled(), 0);
        }
    }

    void moveOfTheOpenNoteOnlyIsKnown()
    {
        // GIVEN an open note that the list does not hold (its list was rebuilt after it was opened)
        const QString a = storeFolder("A");
        const QString b = storeFolder("B");
        const QString id = storeNotes(1, a).at(0);
        loadEverything({});
        openNote(id);
        QList<Note> withoutIt = notes().notes();
        withoutIt.removeIf([&](const Note &note) { return note.id() == id; });
        notes().publish(withoutIt);
        const quint64 generation = counts().generation();

        // WHEN it moves
        awaitTask(folders().moveNotes({id}, b));

        // THEN its previous folder came from the open note: counts move locally, no recount
        QCOMPARE(current().note()->folderId(), FolderOf(b));
        QCOMPARE(counts().counts()->forFolder(a), 0);
        QCOMPARE(counts().counts()->forFolder(b), 1);
        QTest::qWait(100);
        QCOMPARE(counts().generation(), generation + 1);
    }

    void deletedFolderUnfilesTheLoadedNotes()
    {
        // GIVEN a folder with three listed notes, one of them open, and the windows of the folder and of the
        // unfiled notes open
        const QString doomed = storeFolder("Doomed");
        const QString kept = storeFolder("Kept");
        const QStringList inDoomed = storeNotes(3, doomed);
        const QString inKept = storeNotes(1, kept).at(0);
        storeNotes(1, std::nullopt);
        loadEverything({doomed, kUnfiledFolderKey});
        openNote(inDoomed.at(1));
        QCOMPARE(totalOf(kUnfiledFolderKey), qint64(1));

        // WHEN the folder is deleted
        awaitTask(folders().deleteFolder(doomed));

        // THEN its notes read as unfiled in the list and on screen, other folders' notes stay, and the totals
        // and counts moved to the unfiled notes
        for (const QString &id : inDoomed)
            QCOMPARE(listedFolderOf(id), FolderOf());
        QCOMPARE(listedFolderOf(inKept), FolderOf(kept));
        QCOMPARE(current().note()->folderId(), FolderOf());
        QCOMPARE(totalOf(doomed), qint64(0));
        QCOMPARE(totalOf(kUnfiledFolderKey), qint64(4));
        QCOMPARE(counts().counts()->unfiled(), 4);
        QCOMPARE(counts().counts()->forFolder(kept), 1);
        QVERIFY(!counts().counts()->byFolder().contains(doomed));
    }

    void refusedMoveLeavesTheNotesWhereTheyWere()
    {
        // GIVEN a listed, open note in folder A and the windows of A and B open
        const QString a = storeFolder("A");
        const QString b = storeFolder("B");
        const QString id = storeNotes(1, a).at(0);
        loadEverything({a, b});
        openNote(id);
        const FolderCounts before = *counts().counts();
        const quint64 generation = counts().generation();
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"status", 400}, {"body", QJsonObject{{"message", "no"}}}, {"count", -1}}));

        // WHEN the backend refuses the move for good
        bool failed = false;
        try {
            awaitTask(folders().moveNotes({id}, b));
        } catch (const std::exception &) {
            failed = true;
        }

        // THEN the caller hears of it and nothing moved: list, open note, totals and counts
        QVERIFY(failed);
        QCOMPARE(listedFolderOf(id), FolderOf(a));
        QCOMPARE(current().note()->folderId(), FolderOf(a));
        QCOMPARE(totalOf(a), qint64(1));
        QCOMPARE(totalOf(b), qint64(0));
        QCOMPARE(counts().counts()->forFolder(a), before.forFolder(a));
        QCOMPARE(counts().counts()->forFolder(b), 0);
        QCOMPARE(counts().generation(), generation);
    }

    void countsFollowNotesTheAppAddsAndRemoves()
    {
        // GIVEN an empty account whose counts were made as the sidebar makes them
        const QString a = storeFolder("A");
        loadEverything({});
        QCOMPARE(counts().counts()->total(), 0);

        // WHEN a first note is saved (as a finished recording is) and listed by the app
        const QString id = storeNotes(1, std::nullopt).at(0);
        const QJsonArray rows = awaitTask(client().from("notes").select().eq("id", id).execute()).rows();
        notes().edits().insertLocal(Note::fromJson(rows.first().toObject()));

        // THEN the count shows it at once, and the recount that follows agrees
        QCOMPARE(counts().counts()->total(), 1);
        QCOMPARE(counts().counts()->unfiled(), 1);
        QTRY_VERIFY(counts().counts()->exact());
        QTest::qWait(50);
        QCOMPARE(counts().counts()->total(), 1);

        // AND a note listed in a folder after the list was built again (a sign-out and back) counts there
        m_scope->invalidate(notesProvider);
        QTRY_VERIFY(notes().state().status == LoadStatus::data);
        const QString filed = storeNotes(1, a).at(0);
        const QJsonArray filedRows = awaitTask(client().from("notes").select().eq("id", filed).execute()).rows();
        notes().edits().insertLocal(Note::fromJson(filedRows.first().toObject()));
        QCOMPARE(counts().counts()->total(), 2);
        QCOMPARE(counts().counts()->forFolder(a), 1);

        // AND a note taken out of the list leaves the count (a recount that crossed the deletion settles it)
        awaitTask(notes().edits().deleteNote(id));
        QTRY_COMPARE(counts().counts()->unfiled(), 0);
        QTest::qWait(100);
        QCOMPARE(counts().counts()->total(), 1);
        QCOMPARE(counts().counts()->forFolder(a), 1);
    }

    void countsFollowWhatAFetchedPageChanges_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("recounted");
        // The backend makes a note the app never listed itself, as the first run's welcome note is made.
        QTest::newRow("a note the backend made after the count") << 0 << "made" << 1 << true;
        QTest::newRow("a listed note deleted elsewhere") << 1 << "deleted" << 0 << true;
        // Notes new to the list but counted all along: no count is taken again for them.
        QTest::newRow("an older page") << NotesNotifier::kPageSize + 1 << "older" << NotesNotifier::kPageSize + 1 << false;
    }

    void countsFollowWhatAFetchedPageChanges()
    {
        QFETCH(int, stored);
        QFETCH(QString, change);
        QFETCH(int, total);
        QFETCH(bool, recounted);
        // GIVEN the notes stored, listed and counted as the sidebar counts them
        const QStringList ids = stored > 0 ? storeNotes(stored, std::nullopt) : QStringList();
        loadEverything({});
        QCOMPARE(counts().counts()->total(), stored);
        const quint64 generation = counts().generation();

        // WHEN the backend changes the notes without the app, and the app fetches a page
        if (change == QLatin1String("made")) {
            storeNotes(1, std::nullopt);
            QVERIFY(awaitTask(notes().refreshNotes()));
        } else if (change == QLatin1String("deleted")) {
            awaitTask(client().from("notes").remove().eq("id", ids.first()).execute());
            QVERIFY(awaitTask(notes().refreshNotes()));
        } else {
            QVERIFY(awaitTask(notes().loadMore()));
        }

        // THEN the counts agree with the backend, counted again only when the page showed a change
        if (recounted)
            QTRY_COMPARE(counts().counts()->total(), total);
        QTest::qWait(50);
        QCOMPARE(counts().counts()->total(), total);
        QCOMPARE(counts().counts()->unfiled(), total);
        QCOMPARE(counts().generation() != generation, recounted);
    }

    void linkReachesAListRebuiltAfterSignOut()
    {
        // GIVEN a listed note, and the notes list and open note disposed (as sign-out does) and built again
        const QString a = storeFolder("A");
        const QString id = storeNotes(1, std::nullopt).at(0);
        loadEverything({});
        openNote(id);
        m_scope->invalidate(notesProvider);
        m_scope->invalidate(currentNoteProvider);
        QTRY_VERIFY(notes().state().status == LoadStatus::data);
        QCOMPARE(listedFolderOf(id), FolderOf());

        // WHEN the note moves
        awaitTask(folders().moveNotes({id}, a));

        // THEN the new list is refiled, and the empty open note stays empty
        QCOMPARE(listedFolderOf(id), FolderOf(a));
        QVERIFY(!current().note());
    }
};

QTEST_GUILESS_MAIN(TestFolderNotesLink)
#include "tst_folder_notes_link.moc"
