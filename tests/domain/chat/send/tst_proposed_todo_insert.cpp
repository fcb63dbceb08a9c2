/*
 * Tests how confirmed to-do proposals become rows in the tasks table, running the real client,
 * cache, writer and repository against a local backend. The backend and the signed-in user are
 * shared by the whole run, while the table is emptied and the storage objects are rebuilt before
 * each test. One test checks the row built from a proposal without sending it. The others call
 * insertProposedTodoRows() with a shared set of inserted ids, then compare that set with the rows
 * the server holds.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "domain/chat/send/proposed_todo_insert.h"
#include "domain/tasks/data/tasks_repository.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace corvella;

namespace {

// The clientId ends up as the row's id, which is what lets a repeated confirm be recognised.
ProposedTodo proposal(const QString &text, const QString &clientId, std::optional<QString> due = std::nullopt)
{
    return ProposedTodo{text, std::nullopt, std::move(due), clientId};
}

const QString kFirst = QStringLiteral("0f9a2b8e-1c2d-4e5f-8a9b-000000000001");
const QString kSecond = QStringLiteral("0f9a2b8e-1c2d-4e5f-8a9b-000000000002");

} // namespace

// Confirming the assistant's proposed to-dos: the rows they become, and confirming again adding none twice.
class TstProposedTodoInsert : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    // Members are destroyed in reverse order, so the repository goes before the writer, cache and
    // client it was given as raw pointers, and the cache before its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<TasksRepository> m_repository;

    // Sorted by creation time, so tests can check rows by index in the order they were inserted.
    QJsonArray serverRows() { return awaitTask(m_client->from("tasks").select().order("created_at").execute()).rows(); }

private slots:
    void initTestCase()
    {
        // A zone with a clock change, so that noon on either side of it lands on different UTC hours.
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library pick up the TZ value just set.
        tzset();
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("todos@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        // Comes first because a test that stops early can leave its fault in place, which would
        // then hit the clearing of the same table.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"tasks"});
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repository = std::make_unique<TasksRepository>(m_client.get(), m_cache.get(), m_writer.get());
    }

    void dueDate_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("dueAt");
        // Berlin is at UTC+1 on this day, so local noon is 11:00Z; two days later it is at UTC+2
        // and noon is 10:00Z.
        QTest::newRow("plain date before the clock change") << "2025-03-29" << "2025-03-29T11:00:00.000Z";
        QTest::newRow("plain date after the clock change") << "2025-03-31" << "2025-03-31T10:00:00.000Z";
        // 23:30Z is already 01:30 on 3 May in Berlin, yet the due day stays 2 May, at noon local
        // time.
        QTest::newRow("the day as written of a date-time") << "2025-05-02T23:30:00Z" << "2025-05-02T10:00:00.000Z";
        QTest::newRow("unreadable") << "next Friday" << "";
        QTest::newRow("no such day") << "2025-02-30" << "";
    }
    void dueDate()
    {
        QFETCH(QString, due);
        QFETCH(QString, dueAt);
        const QJsonObject row = proposedTodoTaskRow(proposal(QStringLiteral("Send it"), kFirst, due), m_userId);
        QCOMPARE(row.value("due_at").toString(), dueAt);
        // The all-day flag is present exactly when a due time is; an unreadable date leaves out
        // the flag, and due_at reads as empty.
        QCOMPARE(row.contains("due_all_day"), !dueAt.isEmpty());
        QCOMPARE(row.value("source").toString(), QStringLiteral("ai"));
        QCOMPARE(row.value("id").toString(), kFirst);
        QVERIFY(!row.contains("owner"));
    }

    void confirmingAgainAddsNoneTwice()
    {
        // GIVEN a first confirm that stored the first to-do before it failed
        const QList<ProposedTodo> todos{proposal("Send the budget", kFirst, QStringLiteral("2025-05-02")),
                                        proposal("Book the room", kSecond)};
        // The same set goes into both calls and carries the first confirm's ids to the second.
        auto inserted = std::make_shared<QSet<QString>>();
        awaitTask(insertProposedTodoRows(m_repository.get(), m_userId, {todos.first()}, inserted));
        QCOMPARE(*inserted, QSet<QString>{kFirst});

        // WHEN it is confirmed again with both
        awaitTask(insertProposedTodoRows(m_repository.get(), m_userId, todos, inserted));

        // THEN the second is added and the first is not added again
        const QJsonArray rows = serverRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value("id").toString(), kFirst);
        QCOMPARE(rows.at(0).toObject().value("due_all_day").toBool(), true);
        QCOMPARE(rows.at(1).toObject().value("id").toString(), kSecond);
        QCOMPARE(inserted->size(), 2);
    }

    void aStoredToDoTheClientLostCountsAsInserted()
    {
        // GIVEN the first to-do stored while the client never learned of it
        awaitTask(m_repository->insert(QJsonObject{{"id", kFirst}, {"user_id", m_userId}, {"text", "Send the budget"}}));
        // Starts empty, so nothing tells the call that the first id is already stored and its
        // insert meets the existing key.
        auto inserted = std::make_shared<QSet<QString>>();

        // WHEN both are confirmed
        awaitTask(insertProposedTodoRows(m_repository.get(), m_userId,
                                         {proposal("Send the budget", kFirst), proposal("Book the room", kSecond)}, inserted));

        // THEN the duplicate key is taken as done and only the second is added
        QCOMPARE(serverRows().size(), 2);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(*inserted, (QSet<QString>{kFirst, kSecond}));
    }

    void aRefusalFailsAndKeepsWhatWentIn()
    {
        // The fault names no method, so it is lifted again before serverRows() reads the same
        // table.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"status", 400}, {"count", -1},
                                                  {"body", QJsonObject{{"message", "refused"}}}}));
        auto inserted = std::make_shared<QSet<QString>>();
        bool failed = false;
        try {
            awaitTask(insertProposedTodoRows(m_repository.get(), m_userId, {proposal("Send", kFirst)}, inserted));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        // A refused id must stay out of the set, or a later confirm would take it as stored.
        QVERIFY(inserted->isEmpty());
        QVERIFY(m_backend.clearFaults());
        QCOMPARE(serverRows().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstProposedTodoInsert)
#include "tst_proposed_todo_insert.moc"
