#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

using namespace corvella;

// The notes list against the stand-in backend with a few thousand notes.
class TestNotesNotifierBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("lin@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
    }

    void cleanupTestCase()
    {
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    // Every third note shares its creation instant with the next two, so page bounds fall on ties.
    void pagesBackWithoutDuplicatesOrGapsAndKeepsANoteCreatedMeanwhile()
    {
        constexpr int kNotes = 3000;
        const Timestamp start = Timestamp::now();
        for (int chunk = 0; chunk < kNotes; chunk += 500) {
            QJsonArray rows;
            for (int i = chunk; i < chunk + 500; ++i) {
                const Timestamp at = Timestamp::fromUsecsSinceEpoch(start.usecsSinceEpoch() - qint64(i / 3) * 1'000'000 - 3'600'000'000);
                rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}, {"created_at", at.toIsoString()}});
            }
            awaitTask(m_client->from("notes").insert(rows).execute());
        }

        NotesNotifier notifier(*m_repo);
        awaitTask(notifier.start(m_userId));
        QCOMPARE(notifier.count(), 50);

        int rounds = 0;
        while (notifier.hasMore() && rounds < 200) {
            awaitTask(notifier.loadMore());
            ++rounds;
        }
        QVERIFY(!notifier.hasMore());
        QStringList titles;
        for (const Note &note : notifier.visibleAll(notifier.notes()))
            titles.append(note.title());
        QCOMPARE(titles.size(), kNotes);
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), kNotes);

        // A note put at the top while a refresh waits for the backend (typed offline, not on the backend
        // yet) is still listed after the refresh merged its page.
        const Note typed(NoteFields{.id = QUuid::createUuid().toString(QUuid::WithoutBraces), .userId = m_userId,
                                    .title = QStringLiteral("Typed meanwhile"), .createdAt = Timestamp::now()});
        QTimer::singleShot(0, &notifier, [&] { notifier.edits().insertLocal(typed); });
        QVERIFY(awaitTask(notifier.refreshNotes()));
        QCOMPARE(notifier.notes().first().title(), QStringLiteral("Typed meanwhile"));
        QCOMPARE(notifier.count(), kNotes + 1);
        QList<Note> sorted = notifier.notes();
        std::sort(sorted.begin(), sorted.end(), notesNewerFirst);
        for (int i = 0; i < sorted.size(); ++i)
            QCOMPARE(sorted.at(i).id(), notifier.notes().at(i).id());

        // A fresh list shows the cached first page at once.
        NotesNotifier again(*m_repo);
        awaitTask(again.start(m_userId));
        QCOMPARE(again.count(), 50);
        QVERIFY(awaitTask(again.refreshNotes()));
        // Cached notes at the page's oldest instant that the page did not carry stay listed.
        QSet<QString> ids;
        for (const Note &note : again.notes())
            ids.insert(note.id());
        QCOMPARE(ids.size(), again.count());
        QVERIFY(again.count() >= 50);
    }
};

QTEST_GUILESS_MAIN(TestNotesNotifierBackend)
#include "tst_notes_notifier_backend.moc"
