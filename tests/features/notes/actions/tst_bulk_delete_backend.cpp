// Deleting many notes in batches against the stand-in backend: one request per batch of ten, and a batch the
// backend refuses leaves the rest where they were.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/app_localizations.h"
#include "features/notes/actions/bulk_delete.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// The backend, the signed-in client and the repository are built once and shared by the data rows;
// init() empties the notes table before each row, so the counts start from zero.
class TestBulkDeleteBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    // Declared before the cache that keeps its files here, so the folder is removed after the
    // cache has gone.
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;

    // The ids of count new notes, newest first.
    QStringList storeNotes(int count)
    {
        // Creation times start 60 seconds back and go one second further back per note, so note 0
        // is 60 seconds old and note 24 is 84. No two share a time, which keeps the list order
        // definite.
        const qint64 now = Timestamp::now().usecsSinceEpoch();
        QJsonArray rows;
        for (int i = 0; i < count; ++i) {
            rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)},
                                    {"created_at", Timestamp::fromUsecsSinceEpoch(now - 60'000'000 - i * 1'000'000).toIsoString()}});
        }
        // The rows are sent without ids, so the ids are read from the rows the insert returns.
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(rows).select().execute()).rows();
        QStringList ids;
        for (const QJsonValue &row : stored)
            ids.append(row.toObject().value("id").toString());
        return ids;
    }

    // Asks the backend directly, past the repository and its cache, so the number is what is
    // really stored.
    int notesOnServer()
    {
        return int(awaitTask(m_client->from("notes").select(QStringLiteral("id")).execute()).rows().size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("bulk@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        // The writer takes raw pointers to the client and the cache, and the repository to all
        // three, so they are built in this order.
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
    }

    void init()
    {
        // Comes before the clearing, because a DELETE fault left on the notes table by an earlier
        // row could refuse the clean-up too.
        m_backend.clearFaults();
        test::clearTables(*m_client, {QStringLiteral("notes")});
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the building order, so that nothing is left holding a
        // pointer to an object already destroyed.
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void deletesInBatchesOfTen_data()
    {
        QTest::addColumn<bool>("refuseSecond");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("toast");
        // The counts are running totals, not batch sizes: batches of 10, 10 and 5 report 10, 20
        // and 25.
        QTest::newRow("every batch goes") << false << QList<int>{10, 20, 25} << 0 << "25 notes deleted";
        QTest::newRow("the second batch is refused")
            << true << QList<int>{10} << 15 << "Deleted 10 of 25. The rest are still selected — try again.";
    }

    void deletesInBatchesOfTen()
    {
        QFETCH(bool, refuseSecond);
        QFETCH(QList<int>, counts);
        QFETCH(int, left);
        QFETCH(QString, toast);

        // GIVEN 25 notes, all selected, shown in the list
        const QStringList ids = storeNotes(25);
        NotesNotifier notes(*m_repo);
        awaitTask(notes.start(m_userId));
        QCOMPARE(notes.notes().size(), 25);

        // WHEN they are deleted in batches
        QList<int> progress;
        QList<int> onServer;
        BulkDeleteSteps steps;
        // Goes through the notifier's edits, so one call has to change both the backend and the
        // shown list.
        steps.deleteBatch = [&notes](QStringList batch) { return notes.edits().deleteNotes(batch); };
        steps.alive = [] { return true; };
        steps.progress = [&](const QStringList &, int soFar) {
            progress << soFar;
            onServer << 25 - soFar;
            // The new value is already appended, so a size of 1 means the first batch has just
            // succeeded. Setting the fault at this point lets that batch through and refuses the
            // next.
            if (refuseSecond && progress.size() == 1)
                QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "DELETE"}, {"status", 403}}));
        };
        const BulkDeleteOutcome outcome = awaitTask(deleteInBatches(ids, steps));

        // THEN each batch went in its own request, the list lost what went, and the rest stayed
        QCOMPARE(progress, counts);
        // With the second batch refused, 25 - 10 leaves 15 both on the backend and in the list, so
        // the refused notes must still be shown, and the third batch must not have been sent.
        QCOMPARE(notesOnServer(), left);
        QCOMPARE(notes.notes().size(), left);
        QCOMPARE(bulkDeleteResultText(lookupAppLocalizations(QStringLiteral("en")), outcome), toast);
        if (refuseSecond) {
            // The notes of the refused batch and after it are the ones left.
            QJsonArray remaining = awaitTask(m_client->from("notes").select(QStringLiteral("id")).execute()).rows();
            QStringList remainingIds;
            for (const QJsonValue &row : remaining)
                remainingIds << row.toObject().value("id").toString();
            // The query asks for no order, so both lists are sorted and compared by content.
            remainingIds.sort();
            // Batches are cut from the front of ids, so dropping the first ten leaves the refused
            // batch and the five after it.
            QStringList expected = ids.mid(10);
            expected.sort();
            QCOMPARE(remainingIds, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestBulkDeleteBackend)
#include "tst_bulk_delete_backend.moc"
