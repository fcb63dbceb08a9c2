#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace corvella;
using namespace corvella::test;

// The rows of the cache: keyed entries, cached notes per user, the outbox and dropped edits.
class TestLocalCacheDb : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void entriesRoundTrip_data();
    void entriesRoundTrip();
    void entryMissingOrUndecodable();
    void upsertSkipsNotesWithoutTextId();
    void storesCreatedAt();
    void listsNotesNewestFirstPerUser();
    void readsNotesInSlices();
    void readsFolderIdsOfTheCachedNotes();
    void replaceAllNotesKeepRules_data();
    void replaceAllNotesKeepRules();
    void getAndDeleteNote();

    void outboxQueueAndReplayOperations();
    void outboxDropsCorruptRowsOnly();
    void pendingNoteIdsByEntity();
    void rewriteOpPayloadKeepsPlace();
    void settleOpWritesEveryPart_data();
    void settleOpWritesEveryPart();
    void settleOpFailureWritesThePartsApart_data();
    void settleOpFailureWritesThePartsApart();
    void droppedEditsPerUserAndNote();
    void clearAllLeavesDroppedEdits();
    void persistsAcrossRestarts();

private:
    LocalCacheFixture m_files;
};

void TestLocalCacheDb::entriesRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    QTest::newRow("object") << "app_config_raw" << QJsonValue(QJsonObject{{"a", 1}, {"b", QJsonArray{"x"}}});
    QTest::newRow("array") << "folders_u1" << QJsonValue(QJsonArray{QJsonObject{{"id", "f1"}}});
    QTest::newRow("text") << "marketing_banners_for_me:signed-out" << QJsonValue(QStringLiteral("ဗမာ \"quoted\""));
    QTest::newRow("number") << "unread_count_u1" << QJsonValue(12);
    QTest::newRow("bool") << "todo_write_back_always" << QJsonValue(true);
    QTest::newRow("key with quotes and SQL") << "x'); DROP TABLE outbox; --" << QJsonValue(QStringLiteral("kept"));
}

void TestLocalCacheDb::entriesRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    auto db = m_files.openDb();
    QCoro::waitFor(db->putEntry(key, QJsonValue(QStringLiteral("first"))));
    QCoro::waitFor(db->putEntry(key, value));
    QCOMPARE(QCoro::waitFor(db->getEntry(key)), std::optional(value));

    QCoro::waitFor(db->removeEntry(key));
    QVERIFY(!QCoro::waitFor(db->getEntry(key)));
    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'outbox'"), 1);
}

void TestLocalCacheDb::entryMissingOrUndecodable()
{
    auto db = m_files.openDb();
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("missing"))));
    {
        RawDb raw(m_files.dbPath());
        raw.exec("INSERT INTO cache_entries VALUES('broken', '{not json');"
                 "INSERT INTO cache_entries VALUES('two', '1,2');");
    }
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("broken"))));
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("two"))));
    QCOMPARE(m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] getEntry\\((broken|two)\\) failed: ")).size(), 2);
}

void TestLocalCacheDb::upsertSkipsNotesWithoutTextId()
{
    auto db = m_files.openDb();
    QJsonArray batch{note("a", "u1", "2024-01-01T00:00:00Z"), QJsonObject{{"user_id", "u1"}, {"title", "no id"}},
                     QJsonObject{{"id", 5}, {"user_id", "u1"}}, QJsonValue(QStringLiteral("not an object")),
                     note("b", "u1", "2024-01-02T00:00:00Z")};
    QCoro::waitFor(db->upsertNotes(batch));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))), QStringList({"b", "a"}));

    // Upserting again replaces the copy.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z", "renamed")}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("a")))->value("title").toString(), QStringLiteral("renamed"));
}

void TestLocalCacheDb::storesCreatedAt()
{
    auto db = m_files.openDb();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("dated", "u1", "2024-01-01T10:00:00.123456Z"),
                                              note("undated", "u1", QString()), note("bad", "u1", "someday")}));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("SELECT created_at FROM cached_notes WHERE id = 'dated'"), qint64(1704103200123));
    for (const char *sql : {"SELECT created_at FROM cached_notes WHERE id = 'undated'",
                            "SELECT created_at FROM cached_notes WHERE id = 'bad'"}) {
        const qint64 stored = raw.number(sql);
        QVERIFY(stored >= before && stored <= after);
    }
}

void TestLocalCacheDb::listsNotesNewestFirstPerUser()
{
    auto db = m_files.openDb();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("old", "u1", "2023-01-01T00:00:00Z"),
                                              note("new", "u1", "2024-01-01T00:00:00Z"),
                                              note("other", "u2", "2025-01-01T00:00:00Z"),
                                              QJsonObject{{"id", "ownerless"}}}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))), QStringList({"new", "old"}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u2")))), QStringList({"other"}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QString()))), QStringList({"ownerless"}));
}

void TestLocalCacheDb::readsNotesInSlices()
{
    auto db = m_files.openDb();
    // Newest first: c, then the tie b2/b1 by id, then the damaged copy, then a; another user's note between.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z"),
                                              note("b1", "u1", "2024-01-03T00:00:00Z"),
                                              note("b2", "u1", "2024-01-03T00:00:00Z"),
                                              note("c", "u1", "2024-01-04T00:00:00Z"),
                                              note("other", "u2", "2024-01-03T12:00:00Z")}));
    {
        RawDb raw(m_files.dbPath());
        raw.exec("INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('broken', 'u1', 1704153600000, '{not json')");
    }
    const QString user = QStringLiteral("u1");
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(user))), QStringList({"c", "b2", "b1", "a"}));

    const CachedNoteRows first = QCoro::waitFor(db->notesForUserPage(user, 2));
    QCOMPARE(ids(first.rows), QStringList({"c", "b2"}));
    QCOMPARE(first.scanned, 2);
    // The damaged copy is skipped but counted, so the next slice starts after it.
    const CachedNoteRows second = QCoro::waitFor(db->notesForUserPage(user, 2, 2));
    QCOMPARE(ids(second.rows), QStringList({"b1"}));
    QCOMPARE(second.scanned, 2);
    const CachedNoteRows last = QCoro::waitFor(db->notesForUserPage(user, 2, 4));
    QCOMPARE(ids(last.rows), QStringList({"a"}));
    QCOMPARE(last.scanned, 1);
    QCOMPARE(QCoro::waitFor(db->notesForUserPage(user, 0)).scanned, 0);
    QCOMPARE(QCoro::waitFor(db->notesForUserPage(QStringLiteral("nobody"), 5)).scanned, 0);
}

void TestLocalCacheDb::readsFolderIdsOfTheCachedNotes()
{
    auto db = m_files.openDb();
    auto withFolder = [](QJsonObject row, const QJsonValue &folder) {
        row.insert(QStringLiteral("folder_id"), folder);
        return row;
    };
    QCoro::waitFor(db->upsertNotes(QJsonArray{withFolder(note("filed", "u1", "2024-01-01T00:00:00Z"), "f1"),
                                              withFolder(note("unfiled", "u1", "2024-01-02T00:00:00Z"), QJsonValue::Null),
                                              note("never", "u1", "2024-01-03T00:00:00Z"),
                                              withFolder(note("odd", "u1", "2024-01-04T00:00:00Z"), 7),
                                              withFolder(note("theirs", "u2", "2024-01-05T00:00:00Z"), "f2")}));
    {
        RawDb raw(m_files.dbPath());
        raw.exec("INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('broken', 'u1', 1, '{not json');"
                 "INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('list', 'u1', 2, '[1]')");
    }
    // The same folders, note for note, as reading the whole notes gives (damaged copies left out).
    const auto shown = [](const std::optional<QString> &folder) { return folder.value_or(QStringLiteral("<none>")); };
    QStringList expected;
    for (const QJsonObject &row : QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))) {
        const QJsonValue folder = row.value(QStringLiteral("folder_id"));
        expected.append(folder.isString() ? folder.toString() : QStringLiteral("<none>"));
    }
    QStringList read;
    for (const std::optional<QString> &folder : QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("u1"))))
        read.append(shown(folder));
    expected.sort();
    read.sort();
    QCOMPARE(read, QStringList({"<none>", "<none>", "<none>", "f1"}));
    QCOMPARE(read, expected);
    QVERIFY(QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("nobody"))).isEmpty());
}

void TestLocalCacheDb::replaceAllNotesKeepRules_data()
{
    QTest::addColumn<QStringList>("keep");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QString>("expectedTitleOfB");

    // Cached for u1: a, b, c (all "cached"); the new list holds b ("fresh") and d.
    QTest::newRow("empty keep set") << QStringList() << QStringList({"b", "d"}) << "fresh";
    QTest::newRow("kept and not in list") << QStringList({"a"}) << QStringList({"a", "b", "d"}) << "fresh";
    QTest::newRow("kept and in list takes the list's copy") << QStringList({"b", "c"}) << QStringList({"b", "c", "d"})
                                                             << "fresh";
    QTest::newRow("keep id with quotes") << QStringList({"a", "x') OR 1=1 --"}) << QStringList({"a", "b", "d"})
                                         << "fresh";
}

void TestLocalCacheDb::replaceAllNotesKeepRules()
{
    QFETCH(QStringList, keep);
    QFETCH(QStringList, expectedIds);
    QFETCH(QString, expectedTitleOfB);

    auto db = m_files.openDb();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z", "cached"),
                                              note("b", "u1", "2024-01-02T00:00:00Z", "cached"),
                                              note("c", "u1", "2024-01-03T00:00:00Z", "cached"),
                                              note("z", "u2", "2024-01-04T00:00:00Z", "cached")}));

    QCoro::waitFor(db->replaceAllNotes(QStringLiteral("u1"),
                                       QJsonArray{note("b", "u1", "2024-01-02T00:00:00Z", "fresh"),
                                                  note("d", "u1", "2024-01-05T00:00:00Z", "fresh")},
                                       QSet<QString>(keep.begin(), keep.end())));

    QStringList stored = ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))));
    stored.sort();
    QCOMPARE(stored, expectedIds);
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("b")))->value("title").toString(), expectedTitleOfB);
    // Another user's cache is never touched.
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u2")))), QStringList({"z"}));
}

void TestLocalCacheDb::getAndDeleteNote()
{
    auto db = m_files.openDb();
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z")}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))), std::optional(note("a", "u1", "2024-01-01T00:00:00Z")));
    QCoro::waitFor(db->deleteNote(QStringLiteral("a")));
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
}

void TestLocalCacheDb::outboxQueueAndReplayOperations()
{
    auto db = m_files.openDb();
    const QJsonObject update{{"columns", QJsonObject{{"title", "T"}}}, {"base", "2024-01-01T00:00:00Z"}};
    const qint64 first = QCoro::waitFor(db->enqueueOp("n1", "update", update, "u1"));
    const qint64 second = QCoro::waitFor(db->enqueueOp("f1", "delete", {}, "u1", "folder"));
    const qint64 foreign = QCoro::waitFor(db->enqueueOp("n2", "delete", {}, "u2"));
    QVERIFY(first < second && second < foreign);

    QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[0].seq, first);
    QCOMPARE(ops[0].entity, QStringLiteral("note"));
    QCOMPARE(ops[0].op, QStringLiteral("update"));
    QCOMPARE(ops[0].noteId, QStringLiteral("n1"));
    QCOMPARE(ops[0].payload, update);
    QCOMPARE(ops[0].attempts, 0);
    QCOMPARE(ops[1].entity, QStringLiteral("folder"));
    QCOMPARE(QCoro::waitFor(db->pendingOpCount("u1")), 2);
    QCOMPARE(QCoro::waitFor(db->pendingOpCount("u2")), 1);

    QCoro::waitFor(db->bumpOpAttempts(first));
    QCoro::waitFor(db->bumpOpAttempts(first));
    QCOMPARE(QCoro::waitFor(db->pendingOps("u1")).first().attempts, 2);

    QCoro::waitFor(db->removeOp(first));
    ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.first().seq, second);

    RawDb raw(m_files.dbPath());
    const qint64 createdAt = raw.number("SELECT created_at FROM outbox WHERE note_id = 'f1'");
    QVERIFY(qAbs(createdAt - QDateTime::currentMSecsSinceEpoch()) < 60000);
}

void TestLocalCacheDb::outboxDropsCorruptRowsOnly()
{
    auto db = m_files.openDb();
    const qint64 good = QCoro::waitFor(db->enqueueOp("n1", "delete", {}, "u1"));
    {
        RawDb raw(m_files.dbPath());
        raw.exec("INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n2', '{oops', 1);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n3', '[1]', 1);");
    }
    const qint64 later = QCoro::waitFor(db->enqueueOp("n4", "delete", {}, "u1"));

    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[0].seq, good);
    QCOMPARE(ops[1].seq, later);
    QCOMPARE(QCoro::waitFor(db->pendingOpCount("u1")), 2);
    const QStringList dropped = m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] dropping corrupt outbox op \\d+: "));
    QCOMPARE(dropped.size(), 2);
}

void TestLocalCacheDb::pendingNoteIdsByEntity()
{
    auto db = m_files.openDb();
    QCoro::waitFor(db->enqueueOp("n1", "update", {}, "u1"));
    QCoro::waitFor(db->enqueueOp("n1", "update", {}, "u1", "note_item"));
    QCoro::waitFor(db->enqueueOp("n2", "upsert", {}, "u1", "memo"));
    QCoro::waitFor(db->enqueueOp("n3", "capture", {}, "u1", "vocabulary"));
    QCoro::waitFor(db->enqueueOp("t1", "update", {}, "u1", "task"));
    QCoro::waitFor(db->enqueueOp("n5", "update", {}, "u2"));
    QCOMPARE(QCoro::waitFor(db->pendingNoteIds("u1")), QSet<QString>({"n1", "n2"}));
}

void TestLocalCacheDb::rewriteOpPayloadKeepsPlace()
{
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->enqueueOp("n1", "update", QJsonObject{{"base", "old"}}, "u1"));
    QCoro::waitFor(db->enqueueOp("n2", "delete", {}, "u1"));
    QCoro::waitFor(db->bumpOpAttempts(first));

    const QJsonObject moved{{"columns", QJsonObject{{"title", "T"}}}, {"base", "new"}};
    QVERIFY(QCoro::waitFor(db->rewriteOpPayload(first, moved)));
    QVERIFY(!QCoro::waitFor(db->rewriteOpPayload(first + 100, moved)));

    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.first().seq, first);
    QCOMPARE(ops.first().payload, moved);
    QCOMPARE(ops.first().attempts, 1);
    QCOMPARE(ops.size(), 2);
}

void TestLocalCacheDb::settleOpWritesEveryPart_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("replayed row removed") << true;
    QTest::newRow("paused row kept with one more attempt") << false;
}

void TestLocalCacheDb::settleOpWritesEveryPart()
{
    QFETCH(bool, remove);

    // GIVEN three queued rows, the first one replayed
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->enqueueOp("n1", "update", QJsonObject{{"base", "a"}}, "u1"));
    const qint64 second = QCoro::waitFor(db->enqueueOp("n1", "update", QJsonObject{{"base", "b"}}, "u1"));
    const qint64 third = QCoro::waitFor(db->enqueueOp("n2", "update", QJsonObject{{"base", "c"}}, "u1"));
    const QJsonObject moved{{"base", "moved"}};

    // WHEN it is settled with a rewrite of the second row and two note rows for the cache
    OutboxSettlement settlement;
    settlement.seq = first;
    settlement.remove = remove;
    settlement.rewrites.append({second, moved});
    settlement.notes = QJsonArray{note("n1", "u1", "2024-01-01T00:00:00Z", "Server"), note("n9", "u1", "2024-01-02T00:00:00Z", "Copy")};
    QCoro::waitFor(db->settleOp(settlement));

    // THEN every part is written and the queue keeps its order
    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QList<qint64> seqs;
    for (const OutboxOp &op : ops)
        seqs << op.seq;
    QCOMPARE(seqs, remove ? QList<qint64>({second, third}) : QList<qint64>({first, second, third}));
    if (!remove) {
        QCOMPARE(ops.first().attempts, 1);
        QCOMPARE(ops.first().payload, QJsonObject({{"base", "a"}}));
    }
    const OutboxOp &rewritten = ops.at(remove ? 0 : 1);
    QCOMPARE(rewritten.payload, moved);
    QCOMPARE(rewritten.attempts, 0);
    QCOMPARE(ops.last().payload, QJsonObject({{"base", "c"}}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw("n1"))->value("title").toString(), QStringLiteral("Server"));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw("n9"))->value("title").toString(), QStringLiteral("Copy"));
    // The note rows reach the word index with them.
    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("SELECT COUNT(*) FROM note_search_rows r JOIN note_search s ON s.rowid = r.id "
                        "WHERE r.note_id = 'n9' AND s.title = 'copy'"),
             1);
    QVERIFY(m_files.logged().isEmpty());
}

void TestLocalCacheDb::settleOpFailureWritesThePartsApart_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<bool>("rowKept");
    QTest::addColumn<bool>("noteCached");
    QTest::addColumn<QString>("failedPart");

    // A cache row that cannot be written must not keep a replayed row queued, and a row that cannot be
    // removed must not cost the cache what the replay read.
    QTest::newRow("note row refused") << QByteArray("CREATE TRIGGER refuse BEFORE INSERT ON cached_notes "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      << false << false << "upsertNotes";
    QTest::newRow("removal refused") << QByteArray("CREATE TRIGGER refuse BEFORE DELETE ON outbox "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     << true << true << "removeOp";
}

void TestLocalCacheDb::settleOpFailureWritesThePartsApart()
{
    QFETCH(QByteArray, refusal);
    QFETCH(bool, rowKept);
    QFETCH(bool, noteCached);
    QFETCH(QString, failedPart);

    // GIVEN a replayed row, a later one, and a database that refuses one kind of write
    auto db = m_files.openDb();
    const qint64 first = QCoro::waitFor(db->enqueueOp("n1", "update", QJsonObject{{"base", "a"}}, "u1"));
    const qint64 second = QCoro::waitFor(db->enqueueOp("n1", "update", QJsonObject{{"base", "b"}}, "u1"));
    {
        RawDb raw(m_files.dbPath());
        raw.exec(refusal.constData());
    }

    // WHEN the row is settled
    OutboxSettlement settlement;
    settlement.seq = first;
    settlement.rewrites.append({second, QJsonObject{{"base", "moved"}}});
    settlement.notes = QJsonArray{note("n1", "u1", "2024-01-01T00:00:00Z", "Server")};
    QCoro::waitFor(db->settleOp(settlement));

    // THEN every part that can be written still is, and the one that cannot is logged
    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), rowKept ? 2 : 1);
    QCOMPARE(ops.first().seq, rowKept ? first : second);
    QCOMPARE(ops.last().seq, second);
    QCOMPARE(ops.last().payload, QJsonObject({{"base", "moved"}}));
    QCOMPARE(bool(QCoro::waitFor(db->getNoteRaw("n1"))), noteCached);
    const QStringList log = m_files.logged();
    QCOMPARE(log.filter(QRegularExpression("^\\[LocalCache\\] settleOp failed: ")).size(), 1);
    QCOMPARE(log.filter(QRegularExpression("^\\[LocalCache\\] " + failedPart + " failed: ")).size(), 1);
}

void TestLocalCacheDb::droppedEditsPerUserAndNote()
{
    auto db = m_files.openDb();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCoro::waitFor(db->recordDroppedEdit("n1", "summary", "first text", "u1"));
    QCoro::waitFor(db->recordDroppedEdit("n1", "keyPoints", "second text", "u1"));
    QCoro::waitFor(db->recordDroppedEdit("n2", "summary", "other note", "u1"));
    QCoro::waitFor(db->recordDroppedEdit("n1", "summary", "other user", "u2"));

    QList<DroppedEdit> edits = QCoro::waitFor(db->droppedEdits("n1", "u1"));
    QCOMPARE(edits.size(), 2);
    QVERIFY(edits[0].seq < edits[1].seq);
    QCOMPARE(edits[0].userId, QStringLiteral("u1"));
    QCOMPARE(edits[0].noteId, QStringLiteral("n1"));
    QCOMPARE(edits[0].section, QStringLiteral("summary"));
    QCOMPARE(edits[0].text, QStringLiteral("first text"));
    QCOMPARE(edits[0].reason, QStringLiteral("regenerated"));
    QVERIFY(edits[0].createdAt >= before);
    QCOMPARE(edits[1].section, QStringLiteral("keyPoints"));

    QCoro::waitFor(db->clearDroppedEdit(edits[0].seq));
    edits = QCoro::waitFor(db->droppedEdits("n1", "u1"));
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first().text, QStringLiteral("second text"));
    QCOMPARE(QCoro::waitFor(db->droppedEdits("n1", "u2")).size(), 1);
}

void TestLocalCacheDb::clearAllLeavesDroppedEdits()
{
    auto db = m_files.openDb();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z")}));
    QCoro::waitFor(db->putEntry("folders_u1", QJsonArray{}));
    QCoro::waitFor(db->enqueueOp("a", "delete", {}, "u1"));
    QCoro::waitFor(db->recordDroppedEdit("a", "summary", "keep me", "u1"));

    QCoro::waitFor(db->clearAll());

    QCOMPARE(QCoro::waitFor(db->notesForUser("u1")).size(), 0);
    QVERIFY(!QCoro::waitFor(db->getEntry("folders_u1")));
    QCOMPARE(QCoro::waitFor(db->pendingOpCount("u1")), 0);
    QCOMPARE(QCoro::waitFor(db->droppedEdits("a", "u1")).size(), 1);
}

void TestLocalCacheDb::persistsAcrossRestarts()
{
    // GIVEN rows of every kind written for two users
    {
        auto db = m_files.openDb();
        QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z"),
                                                  note("b", "u2", "2024-01-01T00:00:00Z")}));
        QCoro::waitFor(db->putEntry("profile_u1", QJsonObject{{"name", "A"}}));
        QCoro::waitFor(db->enqueueOp("a", "delete", {}, "u1"));
        QCoro::waitFor(db->enqueueOp("b", "delete", {}, "u2"));
        QCoro::waitFor(db->recordDroppedEdit("a", "summary", "text", "u1"));
        // Not awaited: a write given just before the app goes away still lands.
        db->enqueueOp("a", "update", QJsonObject{{"title", "late"}}, "u1");
    }

    // WHEN the app starts again
    auto db = m_files.openDb();

    // THEN each user finds their own rows
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser("u1"))), QStringList({"a"}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser("u2"))), QStringList({"b"}));
    QCOMPARE(QCoro::waitFor(db->getEntry("profile_u1")), std::optional(QJsonValue(QJsonObject{{"name", "A"}})));
    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[1].payload.value("title").toString(), QStringLiteral("late"));
    QCOMPARE(QCoro::waitFor(db->pendingOps("u2")).size(), 1);
    QCOMPARE(QCoro::waitFor(db->droppedEdits("a", "u1")).size(), 1);
}

QTEST_GUILESS_MAIN(TestLocalCacheDb)
#include "tst_local_cache_db.moc"
