#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/outbox_drainer.h"
#include "domain/tasks/data/task_lists_cache.h"
#include "domain/tasks/data/tasks_outbox.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

QStringList textsOf(const QList<Task> &tasks)
{
    QStringList texts;
    for (const Task &task : tasks)
        texts << task.text;
    return texts;
}

} // namespace

// The app's to-do list against the stand-in: the kept lists first, ticks and deletes that show at once and go
// back when refused, undo, a change of user, quitting, and working without a connection across a restart.
class TestTasksList : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    BackendClient *m_client = nullptr;
    QString m_userId;
    QString m_session;

    TasksNotifier &list() { return m_scope->read(tasksProvider); }
    LocalCacheDb &cache() { return m_scope->read(localCacheDbProvider); }

    // A fresh start of the app over the same device folder, its client restoring the session signed in once
    // for the whole test (the stand-in sends one sign-in code per address a minute).
    void start()
    {
        m_scope = std::make_unique<ProviderScope>();
        const QString folder = m_dir->path();
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        auto storage = std::make_shared<InMemorySessionStorage>();
        awaitTask(storage->persistSession(m_session));
        BackendClientOptions options = test::standInClientOptions(m_backend);
        options.sessionStorage = storage;
        auto client = std::make_shared<std::unique_ptr<BackendClient>>(std::make_unique<BackendClient>(options));
        m_client = client->get();
        awaitTask(m_client->initialize());
        m_scope->overrideWith(supabaseClientProvider, [client](ProviderScope &) { return std::move(*client); });
        QTRY_VERIFY(m_scope->read(currentUserProvider).signedIn());
        QCOMPARE(m_scope->read(currentUserProvider).userId(), m_userId);
    }
    void settle() { QTRY_VERIFY(list().state().hasValue() && !list().state().isLoading()); }
    QString addOnServer(const QString &text)
    {
        return awaitTask(m_client->from("tasks").insert(QJsonObject{{"user_id", m_userId}, {"text", text}}).select().single().execute())
            .row()->value("id").toString();
    }
    QJsonArray serverRows()
    {
        return awaitTask(m_client->from("tasks").select().order("created_at").execute()).rows();
    }
    Task shown(const QString &text)
    {
        for (const Task &task : list().tasks()) {
            if (task.text == text)
                return task;
        }
        return {};
    }
    void cutNetwork() { QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"drop", "before"}, {"count", -1}})); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        auto storage = std::make_shared<InMemorySessionStorage>();
        BackendClientOptions options = test::standInClientOptions(m_backend);
        options.sessionStorage = storage;
        BackendClient first(options);
        awaitTask(first.initialize());
        m_userId = test::signInWithEmailCode(first, m_backend, QStringLiteral("list@example.com"));
        QVERIFY(!m_userId.isEmpty() && storage->stored());
        m_session = *storage->stored();
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        m_dir = std::make_unique<QTemporaryDir>();
        start();
        test::clearTables(*m_client, {"tasks"});
    }
    void cleanup() { m_scope.reset(); }

    void keptListsShowFirstThenTheServers()
    {
        // GIVEN kept lists holding one to-do, and the server another
        addOnServer("On the server");
        const QJsonObject keptRow{{"id", "5b0b2d3e-0000-4000-8000-000000000001"}, {"user_id", m_userId}, {"text", "Kept"}};
        awaitTask(cache().putEntry(task_lists_cache::key(m_userId), QJsonObject{{"open", QJsonArray{keptRow}}, {"completed", QJsonArray{}}}));

        // WHEN the list is first read, THEN the kept to-do shows, and the server's replaces it right after
        QStringList seen;
        TasksNotifier &tasks = list();
        connect(&tasks, &TasksNotifier::changed, this, [&seen, &tasks] {
            const QString texts = textsOf(tasks.tasks()).join('|');
            if (tasks.state().hasValue() && (seen.isEmpty() || seen.last() != texts))
                seen << texts;
        });
        QTRY_COMPARE(seen.value(seen.size() - 1), QStringLiteral("On the server"));
        QCOMPARE(seen.first(), QStringLiteral("Kept"));
        // and the kept lists now hold the server's
        const QJsonObject stored = awaitTask(cache().getEntry(task_lists_cache::key(m_userId)))->toObject();
        QCOMPARE(stored.value("open").toArray().at(0).toObject().value("text").toString(), QStringLiteral("On the server"));
    }

    void tickShowsAtOnceAndGoesBackWhenRefused()
    {
        addOnServer("First");
        addOnServer("Second");
        settle();
        awaitTask(list().refresh());
        QCOMPARE(textsOf(list().lists().open()), QStringList({"Second", "First"}));

        // WHEN the older one is ticked, THEN it tops the done list before the server answered
        QCoro::Task<> ticking = list().toggle(shown("First"));
        QCOMPARE(textsOf(list().lists().completed()), QStringList{"First"});
        awaitTask(std::move(ticking));
        QVERIFY(serverRows().at(0).toObject().value("completed_at").isString());

        // WHEN unticking it is refused, THEN the caller hears of it and it is back among the done ones
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "PATCH"}, {"status", 403}, {"count", 1}}));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(list().toggle(shown("First"))));
        QCOMPARE(textsOf(list().lists().completed()), QStringList{"First"});
        QCOMPARE(textsOf(list().lists().open()), QStringList{"Second"});

        // WHEN ticking the other is refused, THEN it goes back to its place in the open list
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "PATCH"}, {"status", 403}, {"count", 1}}));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(list().toggle(shown("Second"))));
        QCOMPARE(textsOf(list().lists().open()), QStringList{"Second"});
    }

    void theLastTickWinsWhenAnEarlierOneFails()
    {
        addOnServer("Call Jon");
        settle();
        awaitTask(list().refresh());
        const Task open = shown("Call Jon");

        // GIVEN a tick whose answer is slow and then a refusal, WHEN it is unticked meanwhile
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "PATCH"}, {"status", 403}, {"delay_ms", 400}, {"count", 1}}));
        QCoro::Task<> ticking = list().toggle(open);
        QCoro::Task<> unticking = list().toggle(shown("Call Jon"));
        awaitTask(std::move(unticking));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(std::move(ticking)));

        // THEN the list keeps the last choice
        QVERIFY(!shown("Call Jon").isDone());
        QCOMPARE(list().lists().open().size(), 1);
    }

    void deleteWaitsForUndo()
    {
        addOnServer("Keep me");
        addOnServer("Delete me");
        settle();
        awaitTask(list().refresh());
        list().setUndoDeleteMs(300);

        // WHEN deleted and undone in time, THEN it is back where it stood and the delete answers false
        const Task victim = shown("Delete me");
        QCoro::Task<bool> undone = list().deleteWithUndo(victim);
        QCOMPARE(textsOf(list().tasks()), QStringList{"Keep me"});
        QVERIFY(!list().undoDelete(shown("Keep me").id));
        QVERIFY(list().undoDelete(victim.id));
        QCOMPARE(textsOf(list().tasks()), QStringList({"Delete me", "Keep me"}));
        QVERIFY(!awaitTask(std::move(undone)));
        QCOMPARE(serverRows().size(), 2);

        // WHEN deleted again, and undo comes once the delete has gone out, THEN undo answers false and the
        // delete goes through; a second delete of it joins the first
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "DELETE"}, {"delay_ms", 400}, {"count", 1}}));
        QCoro::Task<bool> deleting = list().deleteWithUndo(victim);
        QCoro::Task<bool> joined = list().deleteWithUndo(victim);
        QTest::qWait(450);
        QVERIFY(!list().undoDelete(victim.id));
        QVERIFY(awaitTask(std::move(deleting)));
        QVERIFY(awaitTask(std::move(joined)));
        QCOMPARE(serverRows().size(), 1);
        QCOMPARE(textsOf(list().tasks()), QStringList{"Keep me"});
    }

    void anotherUserAbandonsTheDeleteAndSeesNoneOfIt()
    {
        addOnServer("Mine");
        settle();
        awaitTask(list().refresh());
        const QString firstUser = m_userId;

        // GIVEN a delete waiting, WHEN another user signs in on the same client
        QCoro::Task<bool> deleting = list().deleteWithUndo(shown("Mine"));
        QString otherId = test::signInWithEmailCode(*m_client, m_backend, QStringLiteral("other@example.com"));
        QVERIFY(!otherId.isEmpty() && otherId != firstUser);

        // THEN the delete ends with false, and the other user's list holds none of the first user's to-dos
        QVERIFY(!awaitTask(std::move(deleting)));
        settle();
        QTRY_VERIFY(!list().state().isLoading());
        QVERIFY(list().tasks().isEmpty());

        // and the to-do is still there for its owner
        start();
        QCOMPARE(serverRows().size(), 1);
    }

    void quittingQueuesAWaitingDelete()
    {
        addOnServer("Gone at quit");
        settle();
        awaitTask(list().refresh());
        QCoro::Task<bool> deleting = list().deleteWithUndo(shown("Gone at quit"));

        // WHEN the app quits inside the undo time
        queueTaskDeletesAtQuit(*m_scope);

        // THEN the delete waits in the outbox and the kept lists no longer hold the to-do
        const QList<OutboxOp> ops = awaitTask(cache().outbox().pendingOps(m_userId));
        QCOMPARE(ops.size(), 1);
        QCOMPARE(ops.at(0).op, QStringLiteral("delete"));
        QCOMPARE(ops.at(0).entity, QStringLiteral("task"));
        const QJsonObject kept = awaitTask(cache().getEntry(task_lists_cache::key(m_userId)))->toObject();
        QVERIFY(kept.value("open").toArray().isEmpty());
        // An undo now has nothing left to cancel.
        QVERIFY(!list().undoDelete(ops.at(0).noteId));
    }

    void offlineChangesSurviveARestartAndArriveInOrder()
    {
        addOnServer("Edit me");
        addOnServer("Tick me");
        addOnServer("Delete me");
        settle();
        awaitTask(list().refresh());
        list().setUndoDeleteMs(50);

        // GIVEN no connection, WHEN a to-do is added, one ticked, one edited and one deleted
        cutNetwork();
        awaitTask(list().addManual(QStringLiteral("  Added offline "), ManualTask{}));
        awaitTask(list().toggle(shown("Tick me")));
        awaitTask(list().updateTask(shown("Edit me"), QStringLiteral("Edited offline")));
        QVERIFY(awaitTask(list().deleteWithUndo(shown("Delete me"))));
        QCOMPARE(textsOf(list().lists().open()), QStringList({"Added offline", "Edited offline"}));
        QCOMPARE(textsOf(list().lists().completed()), QStringList{"Tick me"});

        // WHEN the app starts again, still without a connection, THEN the kept lists show the same
        start();
        QTRY_COMPARE(textsOf(list().lists().open()), QStringList({"Added offline", "Edited offline"}));
        QCOMPARE(textsOf(list().lists().completed()), QStringList{"Tick me"});

        // WHEN the connection is back and the outbox drains, THEN the server holds the same
        QVERIFY(m_backend.clearFaults());
        OutboxDrainer drainer(m_client, &cache(), OutboxReplayers{registerTasksOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        awaitTask(list().refresh());
        QCOMPARE(textsOf(list().lists().open()), QStringList({"Added offline", "Edited offline"}));
        QCOMPARE(textsOf(list().lists().completed()), QStringList{"Tick me"});
        QCOMPARE(serverRows().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestTasksList)
#include "tst_tasks_list.moc"
