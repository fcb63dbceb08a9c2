#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/tasks/data/task_lists_cache.h"
#include "domain/tasks/data/tasks_outbox.h"
#include "domain/tasks/data/tasks_repository.h"
#include "domain/tasks/models/task.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// The to-do table's writes against the stand-in: what a failure for want of a connection keeps on this
// device and queues, what any other failure leaves alone, and how the queued changes reach the backend.
class TestTasksRepository : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<TasksRepository> m_repository;
    int m_hookCalls = 0;

    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }
    std::optional<QJsonObject> kept()
    {
        const std::optional<QJsonValue> entry = awaitTask(m_cache->getEntry(task_lists_cache::key(m_userId)));
        return entry && entry->isObject() ? std::optional(entry->toObject()) : std::nullopt;
    }
    QString keptIds(const QString &list)
    {
        QStringList ids;
        for (const QJsonValue &row : kept().value_or(QJsonObject()).value(list).toArray())
            ids << row.toObject().value("id").toString();
        return ids.join(',');
    }
    QJsonArray serverRows() { return awaitTask(m_client->from("tasks").select().order("created_at").execute()).rows(); }
    QString storeTask(const QString &text)
    {
        return awaitTask(m_repository->insert(QJsonObject{{"user_id", m_userId}, {"text", text}}));
    }
    void keepServerLists()
    {
        awaitTask(m_repository->storeLists(m_userId, awaitTask(m_repository->fetchOpenRows()),
                                           awaitTask(m_repository->fetchCompletedRows())));
    }
    void cutNetwork() { QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"drop", "before"}, {"count", -1}})); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("repo@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"tasks"});
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_hookCalls = 0;
        m_writer->setOnOutboxChanged([this] { ++m_hookCalls; });
        m_repository = std::make_unique<TasksRepository>(m_client.get(), m_cache.get(), m_writer.get());
    }

    void offlineRule_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no connection: kept and queued") << QJsonObject{{"drop", "before"}} << true;
        QTest::newRow("refused: the error, nothing kept")
            << QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "bad row"}}}} << false;
    }
    void offlineRule()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, kept);
        // GIVEN kept lists holding one open to-do, and a backend that fails the next write
        const QString existing = storeTask("Existing");
        keepServerLists();
        fault.insert("table", "tasks");
        fault.insert("count", -1);
        QVERIFY(m_backend.injectFault(fault));

        // WHEN a to-do is added, the existing one ticked, and then deleted
        bool failed = false;
        QString id;
        try {
            id = awaitTask(m_repository->insert(QJsonObject{{"id", "6f1c1a52-0000-4000-8000-000000000001"}, {"text", "New"}}));
            awaitTask(m_repository->update(existing, QJsonObject{{"completed_at", "2027-01-10T13:00:00Z"}}));
            awaitTask(m_repository->remove(existing));
        } catch (const std::exception &) {
            failed = true;
        }

        // THEN offline the caller sees success, the kept lists show every change and the outbox holds them
        // in order; refused, the caller hears of it and nothing is kept
        QCOMPARE(failed, !kept);
        if (!kept) {
            QVERIFY(pending().isEmpty());
            QCOMPARE(keptIds("open"), existing);
            QCOMPARE(m_hookCalls, 0);
            return;
        }
        QCOMPARE(id, QStringLiteral("6f1c1a52-0000-4000-8000-000000000001"));
        QCOMPARE(keptIds("open"), id);
        QCOMPARE(keptIds("completed"), QString());
        const QList<OutboxOp> ops = pending();
        QCOMPARE(ops.size(), 3);
        QCOMPARE(ops.at(0).op, QStringLiteral("upsert"));
        QCOMPARE(ops.at(0).entity, QStringLiteral("task"));
        QCOMPARE(ops.at(0).payload.value("user_id").toString(), m_userId);
        QVERIFY(ops.at(0).payload.value("created_at").isString());
        QCOMPARE(ops.at(1).op, QStringLiteral("update"));
        QCOMPARE(ops.at(1).noteId, existing);
        QCOMPARE(ops.at(2).op, QStringLiteral("delete"));
        QCOMPARE(m_hookCalls, 3);

        // WHEN the backend is back and the outbox drains
        QVERIFY(m_backend.clearFaults());
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerTasksOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));

        // THEN the stand-in holds what the device showed
        const QJsonArray rows = serverRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("id").toString(), id);
        QCOMPARE(rows.at(0).toObject().value("text").toString(), QStringLiteral("New"));
    }

    void signedOutIsNeverQueued()
    {
        // GIVEN a repository over a client nobody signed in to, without a connection
        BackendClient anonymous(test::standInClientOptions(m_backend));
        awaitTask(anonymous.initialize());
        OfflineWriter writer(&anonymous, m_cache.get());
        TasksRepository repository(&anonymous, m_cache.get(), &writer);
        cutNetwork();

        // WHEN it writes, THEN the failure reaches the caller and nothing is queued
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(repository.update(QStringLiteral("t1"), QJsonObject{{"text", "x"}})));
        QVERIFY(pending().isEmpty());
    }

    void overlappingOfflineChangesAllReachTheKeptLists()
    {
        // GIVEN two kept open to-dos and no connection
        const QString first = storeTask("First");
        const QString second = storeTask("Second");
        keepServerLists();
        cutNetwork();

        // WHEN both are changed at once, neither waiting for the other
        QCoro::Task<> one = m_repository->update(first, QJsonObject{{"text", "First, edited"}});
        QCoro::Task<> two = m_repository->update(second, QJsonObject{{"completed_at", "2027-01-10T13:00:00Z"}});
        awaitTask(std::move(one));
        awaitTask(std::move(two));

        // THEN the kept lists hold both changes
        QCOMPARE(keptIds("open"), first);
        QCOMPARE(keptIds("completed"), second);
        QCOMPARE(kept()->value("open").toArray().at(0).toObject().value("text").toString(), QStringLiteral("First, edited"));
    }

    void unknownOrUnkeptIsOnlyQueued()
    {
        // GIVEN no kept lists and no connection
        cutNetwork();

        // WHEN a to-do is changed and another deleted
        awaitTask(m_repository->update(QStringLiteral("unknown"), QJsonObject{{"text", "x"}}));
        awaitTask(m_repository->remove(QStringLiteral("gone")));

        // THEN both are queued, and no lists are made up from them
        QCOMPARE(pending().size(), 2);
        QVERIFY(!kept());
    }

    void promotionsNeverRepeatAnItem()
    {
        const PostgrestResponse note = awaitTask(m_client->from("notes").insert(QJsonObject{{"title", "Weekly"}}).select().single().execute());
        const QString noteId = note.row()->value("id").toString();
        const QJsonArray rows{QJsonObject{{"user_id", m_userId}, {"note_id", noteId}, {"source", "note"},
                                          {"source_item_id", "a1"}, {"text", "Call Jon"}}};
        awaitTask(m_repository->upsertMany(rows));
        awaitTask(m_repository->upsertMany(rows));
        QCOMPARE(awaitTask(m_repository->fetchForNote(noteId)).size(), 1);
        // Offline, promotions are not queued: the caller hears of it.
        cutNetwork();
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_repository->upsertMany(rows)));
        QVERIFY(pending().isEmpty());
    }

    // The lists name the note each to-do came from; a to-do written by hand, or whose note is gone, names none.
    void listsNameTheNoteEachToDoCameFrom()
    {
        const PostgrestResponse note = awaitTask(m_client->from("notes").insert(QJsonObject{{"title", "Weekly"}}).select().single().execute());
        const QString noteId = note.row()->value("id").toString();
        awaitTask(m_repository->upsertMany(QJsonArray{QJsonObject{{"user_id", m_userId}, {"note_id", noteId}, {"source", "note"},
                                                                  {"source_item_id", "b1"}, {"text", "Send the slides"}}}));
        storeTask("Buy milk");
        const auto titles = [this] {
            QHash<QString, QString> byText;
            for (const QJsonValue &row : awaitTask(m_repository->fetchOpenRows())) {
                const Task task = Task::fromJson(row.toObject());
                byText.insert(task.text, task.noteTitle.value_or("(none)"));
            }
            return byText;
        };
        QHash<QString, QString> listed = titles();
        QCOMPARE(listed.value("Send the slides"), QString("Weekly"));
        QCOMPARE(listed.value("Buy milk"), QString("(none)"));

        awaitTask(m_client->from("notes").remove().eq("id", noteId).execute());
        listed = titles();
        QCOMPARE(listed.value("Send the slides"), QString("(none)"));
    }
};

QTEST_GUILESS_MAIN(TestTasksRepository)
#include "tst_tasks_repository.moc"
