#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "domain/tasks/data/tasks_repository.h"
#include "features/notes/summarize/summarize_seams.h"
#include "domain/tasks/link/tasks_todo_mirror.h"
#include "features/notes/summarize/tasks_todo_promoter.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_scope.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// No notes list here: what an overview edit publishes goes nowhere.
class UnlistedSummaryPublisher final : public SummaryEditPublisher
{
public:
    void replaceLocal(const Note &) override { }
    QCoro::Task<> refreshOne(QString) override { co_return; }
};

} // namespace

// The to-do list against the stand-in backend: making a note's items to-dos (once each), ticking, changing a
// to-do, and what a corrected action item does to its to-do.
class TestTasksNotifier : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
    std::unique_ptr<ProviderScope> m_scope;
    QTemporaryDir m_dir;

    TasksNotifier &tasks() { return m_scope->read(tasksProvider); }

    QString storeNote(const QJsonObject &extractions = {})
    {
        const PostgrestResponse stored = awaitTask(
            m_client->from("notes").insert(QJsonObject{{"title", "Weekly"}, {"extractions", extractions}}).select().single().execute());
        return stored.row()->value("id").toString();
    }
    QList<QJsonObject> rowsOf(const QString &noteId)
    {
        QList<QJsonObject> rows;
        for (const QJsonValue &row : awaitTask(m_client->from("tasks").select().eq("note_id", noteId).order("created_at").execute()).rows())
            rows << row.toObject();
        return rows;
    }
    Task taskOf(const QString &noteId, int index = 0) { return Task::fromJson(rowsOf(noteId).at(index)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_client = test::provideSignedInClient(*m_scope, m_backend, QStringLiteral("tasks@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        installTasksTodoMirror(*m_scope);
        installTasksTodoPromoter(*m_scope);
        QTRY_VERIFY(m_scope->read(currentUserProvider).signedIn());
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"tasks"});
    }

    void promotingTwiceAddsOneRowPerItem()
    {
        // GIVEN a note with two items
        const QString noteId = storeNote();
        const QList<PromotionRecord> items{{QStringLiteral("a1"), QStringLiteral("Jon"), QStringLiteral("Call Jon")},
                                           {std::nullopt, std::nullopt, QStringLiteral("Send the deck")}};

        // WHEN both are made to-dos, and then again
        awaitTask(tasks().promoteFromNote(std::nullopt, items, noteId));
        awaitTask(tasks().promoteFromNote(std::nullopt, items, noteId));

        // THEN the note has two to-dos, with what the items said, and the list shows them
        const QList<QJsonObject> rows = rowsOf(noteId);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value("source").toString(), QStringLiteral("note"));
        QCOMPARE(rows.at(0).value("source_item_id").toString(), QStringLiteral("a1"));
        QCOMPARE(rows.at(0).value("owner").toString(), QStringLiteral("Jon"));
        QVERIFY(rows.at(1).value("source_item_id").isNull());
        QCOMPARE(tasks().tasks().size(), 2);
    }

    void summaryAddAllMakesTodos()
    {
        // GIVEN a note whose fresh summary offers its action items
        const QString noteId = storeNote();
        const QList<PromotedTodoItem> items{{QStringLiteral("a1"), QStringLiteral("Jon"), QStringLiteral("Call Jon")},
                                            {QStringLiteral("a2"), std::nullopt, QStringLiteral("Send the deck")}};

        // WHEN "Add all" is pressed twice
        awaitTask(m_scope->read(todoPromoterProvider).promoteFromNote(noteId, std::nullopt, items));
        awaitTask(m_scope->read(todoPromoterProvider).promoteFromNote(noteId, std::nullopt, items));

        // THEN the note has one to-do per item, in their order
        const QList<QJsonObject> rows = rowsOf(noteId);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value("text").toString(), QStringLiteral("Call Jon"));
        QCOMPARE(rows.at(0).value("owner").toString(), QStringLiteral("Jon"));
        QCOMPARE(rows.at(1).value("source_item_id").toString(), QStringLiteral("a2"));
    }

    void promotionsFollowTheList()
    {
        // GIVEN the note's to-dos watched
        const QString noteId = storeNote();
        ProviderWatch<NotePromotionsNotifier> promotions = m_scope->watch(notePromotionsProvider, noteId);
        QTRY_VERIFY(promotions->state().hasValue() && !promotions->state().isLoading());
        QVERIFY(promotions->state().value->tasks().isEmpty());

        // WHEN an item becomes a to-do
        awaitTask(tasks().promoteFromNote(std::nullopt, {{QStringLiteral("a1"), std::nullopt, QStringLiteral("Call Jon")}}, noteId));

        // THEN the note's to-dos read it
        QTRY_COMPARE(promotions->state().value->tasks().size(), 1);
        QVERIFY(promotions->state().value->lookup(QStringLiteral("a1"), QString(), QSet<QString>{"a1"}));
    }

    void toggleShowsAtOnceAndKeepsTheBackendsWord()
    {
        const QString noteId = storeNote();
        awaitTask(tasks().promoteFromNote(std::nullopt, {{QStringLiteral("a1"), std::nullopt, QStringLiteral("Call Jon")}}, noteId));
        const Task open = taskOf(noteId);

        // WHEN it is ticked
        QCoro::Task<> ticking = tasks().toggle(open);
        // THEN the list says so before the backend answered, and the backend keeps it
        QVERIFY(tasks().tasks().first().isDone());
        awaitTask(std::move(ticking));
        QVERIFY(taskOf(noteId).isDone());

        // WHEN ticking it again fails
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "PATCH"}, {"status", 500}, {"count", 1}}));
        bool failed = false;
        try {
            awaitTask(tasks().toggle(taskOf(noteId)));
        } catch (const std::exception &) {
            failed = true;
        }
        // THEN the caller hears of it and the list shows it done again
        QVERIFY(failed);
        QVERIFY(tasks().tasks().first().isDone());
        QVERIFY(taskOf(noteId).isDone());
    }

    void updateWritesOnlyWhatChanged()
    {
        const QString noteId = storeNote();
        awaitTask(tasks().promoteFromNote(std::nullopt, {{QStringLiteral("a1"), QStringLiteral("Jon"), QStringLiteral("Call Jon")}}, noteId));
        awaitTask(tasks().toggle(taskOf(noteId)));

        // WHEN a done to-do gets a new text and loses its owner
        TaskChanges changes;
        changes.clearOwner = true;
        awaitTask(tasks().updateTask(taskOf(noteId), QStringLiteral("  Call John "), changes));

        // THEN it keeps being done
        const Task stored = taskOf(noteId);
        QCOMPARE(stored.text, QStringLiteral("Call John"));
        QVERIFY(!stored.owner);
        QVERIFY(stored.isDone());
    }

    void correctedItemReachesItsTodo_data()
    {
        QTest::addColumn<QString>("todoText");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("storedText");

        QTest::newRow("same wording is mirrored") << "Call Jon" << false << true << "" << "Call John";
        QTest::newRow("reworded by hand") << "Ring Jon on Friday" << false << false << "edited" << "Ring Jon on Friday";
        QTest::newRow("already done") << "Call Jon" << true << false << "completed" << "Call Jon";
    }
    void correctedItemReachesItsTodo()
    {
        QFETCH(QString, todoText);
        QFETCH(bool, done);
        QFETCH(bool, mirrored);
        QFETCH(QString, reason);
        QFETCH(QString, storedText);

        // GIVEN a note whose item "a1" is a to-do
        const QJsonObject extractions{{"actionItems", QJsonArray{QJsonObject{{"id", "a1"}, {"text", "Call Jon"}}}}};
        const QString noteId = storeNote(extractions);
        awaitTask(tasks().promoteFromNote(std::nullopt, {{QStringLiteral("a1"), std::nullopt, todoText}}, noteId));
        if (done)
            awaitTask(tasks().toggle(taskOf(noteId)));
        LocalCacheDb cache(m_dir.filePath(QStringLiteral("cache-") + noteId));
        OfflineWriter writer(m_client, &cache);
        NotesRepository notes(m_client, &cache, &writer);
        OverviewVersionsRepository versions(m_client);
        SummaryEditService service(&notes, &versions, &m_scope->read(noteTodoMirrorProvider),
                                   std::make_unique<UnlistedSummaryPublisher>());
        const std::optional<Note> note = awaitTask(notes.fetchOne(noteId));
        QVERIFY(note && note->extractions());

        // WHEN the item is corrected
        const SummaryEditOutcome outcome = awaitTask(service.editObjectItem(
            *note->extractions(), QStringLiteral("a1"), *note, QStringLiteral("Call Jon"), QStringLiteral("actionItems"),
            QStringLiteral("Call John")));

        // THEN the to-do follows only when it still read the item's old words and is open
        QVERIFY(outcome.applied);
        QCOMPARE(outcome.mirroredTask.has_value(), mirrored);
        QCOMPARE(outcome.divergenceReason.value_or(QString()), reason);
        QCOMPARE(taskOf(noteId).text, storedText);
        QCOMPARE(taskOf(noteId).isDone(), done);
    }
};

QTEST_GUILESS_MAIN(TestTasksNotifier)
#include "tst_tasks_notifier.moc"
