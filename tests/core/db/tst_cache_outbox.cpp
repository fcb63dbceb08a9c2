/*
 * Exercises the queue of offline changes through the cache database and checks the outcome twice
 * over: through the outbox's own calls and, where storage matters, through a second SQLite
 * connection to the same file. Queuing a change returns a sequence number, which later calls use
 * to count an attempt, rewrite, remove or settle that row, while reads give one user's rows in
 * sequence order. The second connection also plants damaged rows and triggers that refuse writes,
 * to reach the failure paths. The calls are coroutines, and each test waits for them in turn.
 */
#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <vector>

using namespace corvella;
using namespace corvella::test;

// The outbox of offline changes: queued per user in order, replayed, rewritten and settled.
class TestCacheOutbox : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so every run
    // starts with an empty folder and log. The database pointers are locals of the tests, so the
    // file is closed before cleanup removes its folder.
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void outboxQueueAndReplayOperations();
    void outboxDropsCorruptRowsOnly();
    void queuedOpsAreStoredWhenTheirWritesEnd();
    void pendingNoteIdsByEntity();
    void rewriteOpPayloadKeepsPlace();
    void settleOpWritesEveryPart_data();
    void settleOpWritesEveryPart();
    void settleOpFailureWritesThePartsApart_data();
    void settleOpFailureWritesThePartsApart();

private:
    LocalCacheFixture m_files;
};

void TestCacheOutbox::outboxQueueAndReplayOperations()
{
    auto db = m_files.openDb();
    const QJsonObject update{{"columns", QJsonObject{{"title", "T"}}}, {"base", "2024-01-01T00:00:00Z"}};
    const qint64 first = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", update, "u1"));
    const qint64 second = QCoro::waitFor(db->outbox().enqueueOp("f1", "delete", {}, "u1", "folder"));
    // All users share one sequence: the row of u2 gets a higher number than those of u1, yet it
    // does not show up among the pending rows of u1.
    const qint64 foreign = QCoro::waitFor(db->outbox().enqueueOp("n2", "delete", {}, "u2"));
    QVERIFY(first < second && second < foreign);

    QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[0].seq, first);
    // The first call named no entity, so this is the default; the second passed "folder".
    QCOMPARE(ops[0].entity, QStringLiteral("note"));
    QCOMPARE(ops[0].op, QStringLiteral("update"));
    QCOMPARE(ops[0].noteId, QStringLiteral("n1"));
    QCOMPARE(ops[0].payload, update);
    QCOMPARE(ops[0].attempts, 0);
    QCOMPARE(ops[1].entity, QStringLiteral("folder"));
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOpCount("u1")), 2);
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOpCount("u2")), 1);

    QCoro::waitFor(db->outbox().bumpOpAttempts(first));
    QCoro::waitFor(db->outbox().bumpOpAttempts(first));
    // Each bump adds one to the stored count, so two calls take it from 0 to 2.
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOps("u1")).first().attempts, 2);

    QCoro::waitFor(db->outbox().removeOp(first));
    ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.first().seq, second);

    RawDb raw(m_files.dbPath());
    // The time is stored in milliseconds since the epoch. A minute of tolerance keeps a slow
    // machine from failing the check.
    const qint64 createdAt = raw.number("SELECT created_at FROM outbox WHERE note_id = 'f1'");
    QVERIFY(qAbs(createdAt - QDateTime::currentMSecsSinceEpoch()) < 60000);
}

void TestCacheOutbox::queuedOpsAreStoredWhenTheirWritesEnd()
{
    auto db = m_files.openDb();
    // Given together, as edits made in quick succession are, and awaited in turn: when a write reports done, its
    // row is committed (another connection reads it), with every row given before it, in the order given.
    constexpr int kOps = 20;
    // A QCoro task starts running when it is called, so all twenty writes are given before the
    // first one is awaited.
    std::vector<QCoro::Task<qint64>> writes;
    QStringList given;
    for (int i = 0; i < kOps; ++i) {
        given << QStringLiteral("n%1").arg(i);
        writes.push_back(db->outbox().enqueueOp(given.last(), "update", QJsonObject{{"i", i}}, "u1"));
    }
    RawDb raw(m_files.dbPath());
    // Sequence numbers start above zero, so the first write passes the same check as the rest.
    qint64 previous = 0;
    for (int i = 0; i < kOps; ++i) {
        const qint64 seq = QCoro::waitFor(writes[std::size_t(i)]);
        QVERIFY(seq > previous);
        previous = seq;
        const QStringList stored = raw.column("SELECT note_id FROM outbox ORDER BY seq");
        // When write i ends, at least i + 1 rows must be there. Later writes may already be stored
        // as well, so only the first part is compared: after write 3, rows n0 to n3.
        QVERIFY2(stored.size() > i, qPrintable(QStringLiteral("%1 rows stored when write %2 ended").arg(stored.size()).arg(i)));
        QCOMPARE(stored.mid(0, i + 1), given.mid(0, i + 1));
    }
    QCOMPARE(raw.column("SELECT note_id FROM outbox ORDER BY seq"), given);
}

void TestCacheOutbox::outboxDropsCorruptRowsOnly()
{
    auto db = m_files.openDb();
    // Good rows are queued before and after the damaged ones, to show that reading goes on past
    // them and keeps the order.
    const qint64 good = QCoro::waitFor(db->outbox().enqueueOp("n1", "delete", {}, "u1"));
    {
        RawDb raw(m_files.dbPath());
        // Two kinds of damage: the first payload is not JSON at all, the second is valid JSON but
        // an array where an object is needed.
        raw.exec("INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n2', '{oops', 1);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n3', '[1]', 1);");
    }
    const qint64 later = QCoro::waitFor(db->outbox().enqueueOp("n4", "delete", {}, "u1"));

    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[0].seq, good);
    QCOMPARE(ops[1].seq, later);
    // The count is taken after pendingOps has met the damaged rows, and they are no longer part of
    // it.
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOpCount("u1")), 2);
    const QStringList dropped = m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] dropping corrupt outbox op \\d+: "));
    QCOMPARE(dropped.size(), 2);
}

void TestCacheOutbox::pendingNoteIdsByEntity()
{
    auto db = m_files.openDb();
    QCoro::waitFor(db->outbox().enqueueOp("n1", "update", {}, "u1"));
    QCoro::waitFor(db->outbox().enqueueOp("n1", "update", {}, "u1", "note_item"));
    QCoro::waitFor(db->outbox().enqueueOp("n2", "upsert", {}, "u1", "memo"));
    QCoro::waitFor(db->outbox().enqueueOp("n3", "capture", {}, "u1", "vocabulary"));
    QCoro::waitFor(db->outbox().enqueueOp("t1", "update", {}, "u1", "task"));
    QCoro::waitFor(db->outbox().enqueueOp("n5", "update", {}, "u2"));
    // Notes, note items and memos count here under their note id, while vocabulary and task rows
    // do not. The two rows for n1 give one id, and the row of u2 is left out.
    QCOMPARE(QCoro::waitFor(db->outbox().pendingNoteIds("u1")), QSet<QString>({"n1", "n2"}));
}

void TestCacheOutbox::rewriteOpPayloadKeepsPlace()
{
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", QJsonObject{{"base", "old"}}, "u1"));
    QCoro::waitFor(db->outbox().enqueueOp("n2", "delete", {}, "u1"));
    // Gives the row a count other than zero, so the check below can tell that a rewrite leaves it
    // alone.
    QCoro::waitFor(db->outbox().bumpOpAttempts(first));

    const QJsonObject moved{{"columns", QJsonObject{{"title", "T"}}}, {"base", "new"}};
    QVERIFY(QCoro::waitFor(db->outbox().rewriteOpPayload(first, moved)));
    // Only two rows exist, so this number belongs to none; the call reports false and adds no row.
    QVERIFY(!QCoro::waitFor(db->outbox().rewriteOpPayload(first + 100, moved)));

    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    // The row is still first and has its old number: a rewrite changes the payload in place and
    // does not queue the change again.
    QCOMPARE(ops.first().seq, first);
    QCOMPARE(ops.first().payload, moved);
    QCOMPARE(ops.first().attempts, 1);
    QCOMPARE(ops.size(), 2);
}

void TestCacheOutbox::settleOpWritesEveryPart_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("replayed row removed") << true;
    QTest::newRow("paused row kept with one more attempt") << false;
}

void TestCacheOutbox::settleOpWritesEveryPart()
{
    QFETCH(bool, remove);

    // GIVEN three queued rows, the first one replayed
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", QJsonObject{{"base", "a"}}, "u1"));
    // The second row changes the same note as the first, which is the case a rewrite serves: once
    // the first is replayed, the later change to n1 gets a new payload.
    const qint64 second = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", QJsonObject{{"base", "b"}}, "u1"));
    const qint64 third = QCoro::waitFor(db->outbox().enqueueOp("n2", "update", QJsonObject{{"base", "c"}}, "u1"));
    const QJsonObject moved{{"base", "moved"}};

    // WHEN it is settled with a rewrite of the second row and two note rows for the cache
    OutboxSettlement settlement;
    settlement.seq = first;
    settlement.remove = remove;
    settlement.rewrites.append({second, moved});
    // One note row is for the note that was replayed, the other for an id that no queued row
    // mentions.
    settlement.notes = QJsonArray{note("n1", "u1", "2024-01-01T00:00:00Z", "Server"), note("n9", "u1", "2024-01-02T00:00:00Z", "Copy")};
    QCoro::waitFor(db->outbox().settleOp(settlement));

    // THEN every part is written and the queue keeps its order
    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    QList<qint64> seqs;
    for (const OutboxOp &op : ops)
        seqs << op.seq;
    // Removal takes out the first row only; the order of the others does not depend on it.
    QCOMPARE(seqs, remove ? QList<qint64>({second, third}) : QList<qint64>({first, second, third}));
    // A row that stays is charged one attempt and keeps its own payload, so it can be replayed
    // again as it was.
    if (!remove) {
        QCOMPARE(ops.first().attempts, 1);
        QCOMPARE(ops.first().payload, QJsonObject({{"base", "a"}}));
    }
    // The rewritten row moves up to the front when the first one has gone.
    const OutboxOp &rewritten = ops.at(remove ? 0 : 1);
    QCOMPARE(rewritten.payload, moved);
    // Being rewritten does not count as an attempt.
    QCOMPARE(rewritten.attempts, 0);
    QCOMPARE(ops.last().payload, QJsonObject({{"base", "c"}}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw("n1"))->value("title").toString(), QStringLiteral("Server"));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw("n9"))->value("title").toString(), QStringLiteral("Copy"));
    // The note rows reach the word index with them.
    RawDb raw(m_files.dbPath());
    // The index keeps titles in lower case, so "Copy" is looked up as "copy". The join goes from
    // the note id to the index row through the shared row id.
    QCOMPARE(raw.number("SELECT COUNT(*) FROM note_search_rows r JOIN note_search s ON s.rowid = r.id "
                        "WHERE r.note_id = 'n9' AND s.title = 'copy'"),
             1);
    // An empty log shows that no part failed; the failure test below expects a line for the
    // settlement and one for the refused part.
    QVERIFY(m_files.logged().isEmpty());
}

void TestCacheOutbox::settleOpFailureWritesThePartsApart_data()
{
    // Each row gives the trigger that refuses one kind of write, then what must be left: whether
    // the replayed row is still queued, whether the note is cached, and which part the log names.
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<bool>("rowKept");
    QTest::addColumn<bool>("noteCached");
    QTest::addColumn<QString>("failedPart");

    // A cache row that cannot be written must not keep a replayed row queued, and a row that cannot be
    // removed must not cost the cache what the replay read.
    QTest::newRow("note row refused") << QByteArray("CREATE TRIGGER refuse BEFORE INSERT ON cached_notes "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      << false << false << "upsertNotes";
    // The trigger aborts only deletes from the outbox, so the rewrite and the note row can still
    // be written.
    QTest::newRow("removal refused") << QByteArray("CREATE TRIGGER refuse BEFORE DELETE ON outbox "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     << true << true << "removeOp";
}

void TestCacheOutbox::settleOpFailureWritesThePartsApart()
{
    QFETCH(QByteArray, refusal);
    QFETCH(bool, rowKept);
    QFETCH(bool, noteCached);
    QFETCH(QString, failedPart);

    // GIVEN a replayed row, a later one, and a database that refuses one kind of write
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", QJsonObject{{"base", "a"}}, "u1"));
    const qint64 second = QCoro::waitFor(db->outbox().enqueueOp("n1", "update", QJsonObject{{"base", "b"}}, "u1"));
    {
        RawDb raw(m_files.dbPath());
        // Installed after both rows are queued. A trigger is part of the database file, so it also
        // binds the connection that is already open.
        raw.exec(refusal.constData());
    }

    // WHEN the row is settled
    OutboxSettlement settlement;
    // The remove flag is left at its default, which asks for removal: the first data row expects
    // this row to be gone.
    settlement.seq = first;
    settlement.rewrites.append({second, QJsonObject{{"base", "moved"}}});
    settlement.notes = QJsonArray{note("n1", "u1", "2024-01-01T00:00:00Z", "Server")};
    QCoro::waitFor(db->outbox().settleOp(settlement));

    // THEN every part that can be written still is, and the one that cannot is logged
    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    // With the removal refused both rows remain. Otherwise only the second is left, and first()
    // and last() below are the same row.
    QCOMPARE(ops.size(), rowKept ? 2 : 1);
    QCOMPARE(ops.first().seq, rowKept ? first : second);
    QCOMPARE(ops.last().seq, second);
    // The rewrite must survive both refusals, as neither trigger touches updates of the outbox.
    QCOMPARE(ops.last().payload, QJsonObject({{"base", "moved"}}));
    QCOMPARE(bool(QCoro::waitFor(db->getNoteRaw("n1"))), noteCached);
    const QStringList log = m_files.logged();
    // Two lines are expected, each exactly once: one for the settlement as a whole and one naming
    // the part that was refused.
    QCOMPARE(log.filter(QRegularExpression("^\\[LocalCache\\] settleOp failed: ")).size(), 1);
    QCOMPARE(log.filter(QRegularExpression("^\\[LocalCache\\] " + failedPart + " failed: ")).size(), 1);
}

QTEST_GUILESS_MAIN(TestCacheOutbox)
#include "tst_cache_outbox.moc"
