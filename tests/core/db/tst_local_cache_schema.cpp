#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <sys/stat.h>

#include <algorithm>

using namespace corvella;
using namespace corvella::test;

namespace {

// The exact schemas older builds wrote, one list of statements per version.
const char *const kVersion1 = "CREATE TABLE cached_notes (id TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
                              "created_at INTEGER NOT NULL, payload TEXT NOT NULL);"
                              "CREATE INDEX idx_notes_user_created ON cached_notes(user_id, created_at DESC);"
                              "CREATE TABLE cache_entries (key TEXT PRIMARY KEY, payload TEXT NOT NULL);";
const char *const kVersion2Outbox = "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, op TEXT NOT NULL, "
                                    "user_id TEXT NOT NULL, note_id TEXT NOT NULL, payload TEXT NOT NULL, "
                                    "created_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0);";
const char *const kVersion3Outbox =
    "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, entity TEXT NOT NULL DEFAULT 'note', "
    "op TEXT NOT NULL, user_id TEXT NOT NULL, note_id TEXT NOT NULL, payload TEXT NOT NULL, "
    "created_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0);";
const char *const kDroppedEdits = "CREATE TABLE dropped_edits (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "user_id TEXT NOT NULL, note_id TEXT NOT NULL, section TEXT NOT NULL, "
                                  "text TEXT NOT NULL, reason TEXT NOT NULL, created_at INTEGER NOT NULL);";
const char *const kSearchIndex =
    "CREATE TABLE note_search_rows (id INTEGER PRIMARY KEY, note_id TEXT NOT NULL UNIQUE, user_id TEXT NOT NULL);"
    "CREATE VIRTUAL TABLE note_search USING fts5(title, summary, refined_text, original_text, "
    "tokenize = 'trigram case_sensitive 1', detail = 'none');";
// Version 6 keeps each note's folder key beside its payload; the older fixtures' rows get theirs from the upgrade.
const char *const kVersion6FolderKey = "ALTER TABLE cached_notes ADD COLUMN folder_key TEXT;"
                                       "CREATE INDEX idx_notes_user_folder ON cached_notes(user_id, folder_key);";
const char *const kOldRows =
    "INSERT INTO cached_notes VALUES('n1', 'u1', 1000, '{\"id\":\"n1\",\"user_id\":\"u1\",\"title\":\"Old\"}');"
    "INSERT INTO cache_entries VALUES('folders_u1', '[1,2]');";

int modeOf(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

// The database file itself: made owner-only, files of older builds upgraded without losing rows, files of
// newer builds used as they are, and a file that cannot be opened or read left alone.
class TestLocalCacheSchema : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void createsNewFileOwnerOnly();
    void upgradesOldVersions_data();
    void upgradesOldVersions();
    void keepsNewerVersionFile();
    void refusesNewerVersionWithoutTables();
    void failsCleanlyWhenFileCannotBeOpened();
    void neverReplacesUnreadableFile();

private:
    void buildFixture(int version);

    LocalCacheFixture m_files;
};

void TestLocalCacheSchema::buildFixture(int version)
{
    RawDb raw(m_files.dbPath());
    raw.exec(kVersion1);
    raw.exec(kOldRows);
    if (version == 2) {
        raw.exec(kVersion2Outbox);
        raw.exec("INSERT INTO outbox(op, user_id, note_id, payload, created_at, attempts) "
                 "VALUES('update', 'u1', 'n1', '{\"columns\":{\"title\":\"A\"}}', 5, 2);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('delete', 'u1', 'n2', '{}', 6);");
    } else if (version == 3) {
        raw.exec(kVersion3Outbox);
        raw.exec("INSERT INTO outbox(entity, op, user_id, note_id, payload, created_at) "
                 "VALUES('folder', 'delete', 'u1', 'f1', '{}', 5);");
    } else if (version == 4) {
        raw.exec(kVersion3Outbox);
        raw.exec(kDroppedEdits);
    } else if (version >= 5) {
        raw.exec(kVersion3Outbox);
        raw.exec(kDroppedEdits);
        raw.exec(kSearchIndex);
    }
    if (version == 6) {
        raw.exec(kVersion6FolderKey);
        raw.exec("UPDATE cached_notes SET folder_key = ''");
    }
    if (version == 1)
        raw.exec("PRAGMA user_version = 1");
    else if (version == 2)
        raw.exec("PRAGMA user_version = 2");
    else if (version == 3)
        raw.exec("PRAGMA user_version = 3");
    else if (version == 4)
        raw.exec("PRAGMA user_version = 4");
    else if (version == 5)
        raw.exec("PRAGMA user_version = 5");
    else if (version == 6)
        raw.exec("PRAGMA user_version = 6");
    else if (version == 8)
        raw.exec("PRAGMA user_version = 8");
}

void TestLocalCacheSchema::createsNewFileOwnerOnly()
{
    auto db = m_files.openDb();
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOpCount(QStringLiteral("u1"))), 0);

    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 7);
    QCOMPARE(raw.column("SELECT name FROM sqlite_master WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_%' "
                        "AND name NOT IN ('note_search_data', 'note_search_idx', 'note_search_content', "
                        "'note_search_docsize', 'note_search_config') ORDER BY rowid"),
             QStringList({"cached_notes", "idx_notes_user_created", "idx_notes_user_folder", "cache_entries", "outbox", "dropped_edits",
                          "note_search_rows", "idx_note_search_rows_user", "note_search", "note_folder_counts"}));
    QCOMPARE(modeOf(m_files.dbPath()), 0600);
    QCOMPARE(modeOf(m_files.folder()), 0700);
}

void TestLocalCacheSchema::upgradesOldVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("expectedEntities");

    QTest::newRow("version 1") << 1 << QStringList();
    QTest::newRow("version 2") << 2 << QStringList({"note", "note"});
    QTest::newRow("version 3") << 3 << QStringList({"folder"});
    QTest::newRow("version 4") << 4 << QStringList();
    QTest::newRow("version 5") << 5 << QStringList();
    QTest::newRow("version 6") << 6 << QStringList();
}

void TestLocalCacheSchema::upgradesOldVersions()
{
    QFETCH(int, version);
    QFETCH(QStringList, expectedEntities);

    // GIVEN a file written by an older build, with rows in it, one of them filed and one damaged
    buildFixture(version);
    {
        RawDb raw(m_files.dbPath());
        // Version 6 wrote the folder key with each note; a damaged row has none.
        if (version == 6)
            raw.exec("INSERT INTO cached_notes VALUES('n2', 'u1', 2000, '{\"id\":\"n2\",\"user_id\":\"u1\",\"folder_id\":\"f1\"}', 'f1');"
                     "INSERT INTO cached_notes VALUES('n3', 'u1', 3000, '{damaged', NULL);");
        else
            raw.exec("INSERT INTO cached_notes VALUES('n2', 'u1', 2000, '{\"id\":\"n2\",\"user_id\":\"u1\",\"folder_id\":\"f1\"}');"
                     "INSERT INTO cached_notes VALUES('n3', 'u1', 3000, '{damaged');");
    }

    // WHEN this build opens it
    auto db = m_files.openDb();
    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps(QStringLiteral("u1")));

    // THEN it is at version 6 with every table and the current outbox columns, and no row was lost
    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 7);
    QCOMPARE(raw.column("SELECT name FROM pragma_table_info('outbox') ORDER BY name"),
             QStringList({"attempts", "created_at", "entity", "note_id", "op", "payload", "seq", "user_id"}));
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'dropped_edits'"), 1);
    QStringList entities;
    for (const OutboxOp &op : ops)
        entities << op.entity;
    QCOMPARE(entities, expectedEntities);
    if (version == 2) {
        QCOMPARE(ops.first().op, QStringLiteral("update"));
        QCOMPARE(ops.first().attempts, 2);
        QCOMPARE(ops.first().payload.value("columns").toObject().value("title").toString(), QStringLiteral("A"));
    }
    const auto old = QCoro::waitFor(db->getNoteRaw(QStringLiteral("n1")));
    QVERIFY(old);
    QCOMPARE(old->value("title").toString(), QStringLiteral("Old"));
    QCOMPARE(QCoro::waitFor(db->getEntry(QStringLiteral("folders_u1"))), std::optional(QJsonValue(QJsonArray{1, 2})));
    // AND the notes' folders are known from their payloads, the damaged row left out
    QList<std::optional<QString>> folders = QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("u1")));
    std::sort(folders.begin(), folders.end());
    QCOMPARE(folders, (QList<std::optional<QString>>{std::nullopt, QStringLiteral("f1")}));
    // AND counted by folder from the notes already there, and kept by the notes written after the upgrade
    QCOMPARE(QCoro::waitFor(db->noteCountsByFolderForUser(QStringLiteral("u1"))),
             (QHash<QString, int>{{QString(), 1}, {QStringLiteral("f1"), 1}}));
    QJsonObject moved{{"id", "n1"}, {"user_id", "u1"}, {"title", "Old"}, {"folder_id", "f1"}};
    QCoro::waitFor(db->upsertNotes(QJsonArray{moved}));
    QCOMPARE(QCoro::waitFor(db->noteCountsByFolderForUser(QStringLiteral("u1"))), (QHash<QString, int>{{QStringLiteral("f1"), 2}}));
    // AND the word index holds the notes that were already cached (a file of version 5 kept its own)
    if (version < 5) {
        QCOMPARE(raw.column("SELECT note_id FROM note_search_rows WHERE id IN "
                            "(SELECT rowid FROM note_search WHERE note_search MATCH 'old')"),
                 QStringList({"n1"}));
    }

    // AND the upgraded file takes new rows of every kind
    QVERIFY(QCoro::waitFor(db->outbox().enqueueOp(QStringLiteral("t1"), QStringLiteral("upsert"), {}, QStringLiteral("u1"),
                                         QStringLiteral("task")))
            > 0);
    QCoro::waitFor(db->droppedEdits().record(QStringLiteral("n1"), QStringLiteral("summary"), QStringLiteral("x"),
                                         QStringLiteral("u1")));
    QCOMPARE(QCoro::waitFor(db->droppedEdits().forNote(QStringLiteral("n1"), QStringLiteral("u1"))).size(), 1);
}

void TestLocalCacheSchema::keepsNewerVersionFile()
{
    // GIVEN a file from a newer build that holds unsent work
    buildFixture(8);
    {
        RawDb raw(m_files.dbPath());
        raw.exec("CREATE TABLE future_table (x INTEGER);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('delete', 'u1', 'n9', '{}', 1);");
    }

    // WHEN this build opens it
    auto db = m_files.openDb();
    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps(QStringLiteral("u1")));

    // THEN the file is used as it is: same version, rows and tables kept, and the mismatch is logged
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.first().noteId, QStringLiteral("n9"));
    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 8);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'future_table'"), 1);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM cached_notes"), 1);
    QVERIFY(m_files.logged().filter(QStringLiteral("schema version 8 is newer than 7")).size() == 1);
    // AND the folder key this build writes was added to its notes, filled from them, and their counts with it
    QCOMPARE(QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("u1"))), (QList<std::optional<QString>>{std::nullopt}));
    QCOMPARE(QCoro::waitFor(db->noteCountsByFolderForUser(QStringLiteral("u1"))), (QHash<QString, int>{{QString(), 1}}));
}

void TestLocalCacheSchema::refusesNewerVersionWithoutTables()
{
    // GIVEN a newer file that lacks a table this build needs
    buildFixture(1);
    {
        RawDb raw(m_files.dbPath());
        raw.exec("PRAGMA user_version = 8");
    }

    // WHEN it is used, every operation fails with its logged empty result
    auto db = m_files.openDb();
    QCOMPARE(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))).size(), 0);
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("folders_u1"))));
    QVERIFY(!QCoro::waitFor(enqueueFailure(*db)).isEmpty());

    // THEN the file was not touched
    QVERIFY(m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] notesForUser failed: .*has no table outbox")).size()
            == 1);
    RawDb raw(m_files.dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 8);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM cached_notes"), 1);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'outbox'"), 0);
}

void TestLocalCacheSchema::failsCleanlyWhenFileCannotBeOpened()
{
    // A plain file where the folder should be: nothing can be opened.
    const QString blocked = m_files.folder() + QStringLiteral("/blocked");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    LocalCacheDb db(blocked + QStringLiteral("/data"));

    QCoro::waitFor(db.putEntry(QStringLiteral("k"), QJsonValue(1)));
    QCOMPARE(QCoro::waitFor(db.outbox().pendingOps(QStringLiteral("u1"))).size(), 0);
    QCOMPARE(QCoro::waitFor(db.outbox().pendingOpCount(QStringLiteral("u1"))), 0);
    QCOMPARE(QCoro::waitFor(db.outbox().pendingNoteIds(QStringLiteral("u1"))).size(), 0);
    QCoro::waitFor(db.clearAll());
    // Only queuing a change reports its failure to the caller.
    QVERIFY(QCoro::waitFor(enqueueFailure(db)).contains(QStringLiteral("cannot create folder")));

    const QStringList lines = m_files.logged();
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] putEntry\\(k\\) failed: ")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] pendingOps failed: ")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] clearAll failed: ")).size() == 1);
}

void TestLocalCacheSchema::neverReplacesUnreadableFile()
{
    // GIVEN a damaged file where the database should be
    const QByteArray damaged(4096, 'x');
    {
        QFile file(m_files.dbPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    // WHEN the app uses the database
    auto db = m_files.openDb();
    QCOMPARE(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))).size(), 0);
    QVERIFY(!QCoro::waitFor(enqueueFailure(*db)).isEmpty());

    // THEN the failure is logged and the file is left exactly as it was
    QCOMPARE(m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] notesForUser failed: ")).size(), 1);
    QFile file(m_files.dbPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
}

QTEST_GUILESS_MAIN(TestLocalCacheSchema)
#include "tst_local_cache_schema.moc"
