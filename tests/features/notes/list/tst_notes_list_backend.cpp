// The notes list's paging, refresh and folder count against the stand-in backend.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/date_format.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "features/notes/list/notes_paging.h"
#include "domain/folder_notes/listing/notes_refresh.h"
#include "domain/notes/state/notes_notifier.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// The backend, client, cache and repository are built once and shared by all tests here, while
// init empties the notes and folders tables before each test and data row. Each test creates its
// own NotesNotifier, so no loaded pages carry over from one to the next.
class TestNotesListBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    // Declared before the cache so that the folder outlives the database kept in it.
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;

    // count notes spread evenly over the last `days` days, newest first, in the folder when given.
    void storeNotes(int count, int days, const QString &folderId = {})
    {
        // Timestamps are in microseconds. 500 notes over 30 days gives a step of 5,184,000,000, or
        // 86.4 minutes. The count must be above zero, since the step is divided by it. The first
        // note is dated a minute back, so that none lies in the future.
        const qint64 now = Timestamp::now().usecsSinceEpoch();
        const qint64 step = qint64(days) * 86'400'000'000 / count;
        QJsonArray rows;
        for (int i = 0; i < count; ++i) {
            QJsonObject row{{"title", QStringLiteral("Note %1").arg(i)},
                            {"created_at", Timestamp::fromUsecsSinceEpoch(now - 60'000'000 - i * step).toIsoString()}};
            if (!folderId.isEmpty())
                row.insert("folder_id", folderId);
            rows.append(row);
        }
        // Sent as one insert, so even 500 notes cost a single request.
        awaitTask(m_client->from("notes").insert(rows).execute());
    }

    // Fills the task argument of refreshNotesList where the test has nothing else to refresh.
    QCoro::Task<> nothing() { co_return; }

private slots:
    // The order follows the raw pointers: the writer needs the client and cache, and the
    // repository needs all three. signedInClient also fills in m_userId, which the tests pass to
    // start.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("mya@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
    }

    void init() { test::clearTables(*m_client, {QStringLiteral("notes"), QStringLiteral("folders")}); }

    // Torn down in the reverse order of creation, so that nothing is left pointing at an object
    // already destroyed.
    void cleanupTestCase()
    {
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void pagesInFiftyAtATimeUntilAllAreShown()
    {
        // GIVEN 500 notes over 30 days
        storeNotes(500, 30);
        NotesNotifier notes(*m_repo);
        awaitTask(notes.start(m_userId));
        QCOMPARE(notes.visibleAll(notes.notes()).size(), 50);
        NotesNotifierPagingPort port(notes, [] { return true; });
        NotesPaging paging(port);

        // WHEN the list keeps reaching its end
        int pages = 0;
        // After the first 50, nine more pages reach 500. The cap of 20 ends the loop if hasMore
        // never turns false; the count check below then still decides the result.
        while (port.hasMore() && pages < 20) {
            const qsizetype before = notes.visibleAll(notes.notes()).size();
            awaitTask(paging.loadNextPage());
            QVERIFY(!paging.loadMoreFailed());
            const qsizetype after = notes.visibleAll(notes.notes()).size();
            // A page may add fewer than 50 notes only if it was the last one.
            QVERIFY2(after == before + 50 || !port.hasMore(), qPrintable(QString::number(after)));
            ++pages;
        }

        // THEN every note shows once, newest first, in a section per day
        const QList<Note> shown = sortNewestFirst(notes.visibleAll(notes.notes()));
        QCOMPARE(shown.size(), 500);
        // The count alone would miss one note shown twice while another is lost; the set of ids
        // catches that.
        QSet<QString> ids;
        for (const Note &note : shown)
            ids.insert(note.id());
        QCOMPARE(ids.size(), 500);
        const QList<NoteDayGroup> groups = groupByDate(shown);
        // The oldest note is about 29.9 days old. Depending on the time of day the test runs, that
        // span touches 30 or 31 calendar days, and with a note every 86.4 minutes no day in
        // between is empty.
        QVERIFY2(groups.size() >= 30 && groups.size() <= 31, qPrintable(QString::number(groups.size())));
        QCOMPARE(groups.first().key, noteSectionKey(QDateTime::currentDateTime()));
    }

    void refreshOutcome_data()
    {
        QTest::addColumn<int>("status"); // 0: no fault
        QTest::addColumn<bool>("expected");
        QTest::newRow("answered") << 0 << true;
        QTest::newRow("service unavailable") << 503 << false;
    }

    void refreshOutcome()
    {
        QFETCH(int, status);
        QFETCH(bool, expected);
        storeNotes(3, 1);
        NotesNotifier notes(*m_repo);
        awaitTask(notes.start(m_userId));
        // The fault comes after start, so the first load succeeds and there are three notes on
        // screen for the failed refresh to preserve.
        if (status != 0)
            QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "GET"}, {"status", status}, {"count", -1}}));
        const bool refreshed = awaitTask(refreshNotesList(notes, nothing(), std::nullopt));
        // Cleared before the comparison, because a failing QCOMPARE returns at once and would
        // leave the shared backend faulty for the tests that follow.
        m_backend.clearFaults();
        QCOMPARE(refreshed, expected);
        // What was shown stays.
        QCOMPARE(notes.visibleAll(notes.notes()).size(), 3);
    }

    void folderBarCountsTheWholeFolder()
    {
        // GIVEN a folder of 120 notes, of which the first page is loaded
        const QJsonArray folders = awaitTask(m_client->from("folders")
                                                 .insert(QJsonArray{QJsonObject{{"name", "Work"}, {"user_id", m_userId}}})
                                                 .select()
                                                 .execute())
                                       .rows();
        // The select after the insert returns the stored row, which is where the id given by the
        // backend comes from.
        const QString folderId = folders.first().toObject().value("id").toString();
        storeNotes(120, 10, folderId);
        NotesNotifier notes(*m_repo);
        awaitTask(notes.start(m_userId));
        // A folder's notes are loaded through a window of their own, separate from the first page
        // that start brings in.
        awaitTask(notes.folderWindows().load(folderId));
        const QList<Note> visible = notes.folderWindows().visibleIn(folderId, notes.notes());
        QCOMPARE(visible.size(), 50);
        // THEN without server counts the bar shows the window's total
        const std::optional<int> count = folderBarCount(folderId, std::nullopt, notes.folderWindows().view(folderId), int(visible.size()));
        // Only 50 notes are visible and the server count is passed as empty, so 120 can come from
        // nowhere but the total in the folder's window.
        QCOMPARE(count, std::optional<int>(120));
    }
};

QTEST_GUILESS_MAIN(TestNotesListBackend)
#include "tst_notes_list_backend.moc"
