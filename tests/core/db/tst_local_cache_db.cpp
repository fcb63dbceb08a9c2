#include "core/db/local_cache_db.h"
#include "core/db/sqlite_connection.h"
#include "logging/log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <memory>

#include <sys/stat.h>

using namespace corvella;

namespace {

// Direct access to the file, for building old-version fixtures and checking what was stored.
class RawDb
{
public:
    explicit RawDb(const QString &path) { sqlite3_open(path.toUtf8().constData(), &m_db); }
    ~RawDb() { sqlite3_close(m_db); }

    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QByteArray message(error);
            sqlite3_free(error);
            QFAIL(message.constData());
        }
    }

    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    qint64 number(const char *sql)
    {
        const QStringList values = column(sql);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

private:
    sqlite3 *m_db = nullptr;
};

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

QJsonObject note(const QString &id, const QString &userId, const QString &createdAt, const QString &title = {})
{
    QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("user_id"), userId}};
    if (!createdAt.isEmpty())
        object.insert(QStringLiteral("created_at"), createdAt);
    if (!title.isEmpty())
        object.insert(QStringLiteral("title"), title);
    return object;
}

QStringList ids(const QList<QJsonObject> &notes)
{
    QStringList result;
    for (const QJsonObject &n : notes)
        result << n.value(QStringLiteral("id")).toString();
    return result;
}

QCoro::Task<QString> enqueueFailure(LocalCacheDb &db)
{
    try {
        auto task = db.enqueueOp(QStringLiteral("n1"), QStringLiteral("delete"), {}, QStringLiteral("u1"));
        co_await task;
    } catch (const LocalCacheError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

class TestLocalCacheDb : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsNewFileOwnerOnly();
    void upgradesOldVersions_data();
    void upgradesOldVersions();
    void keepsNewerVersionFile();
    void refusesNewerVersionWithoutTables();
    void failsCleanlyWhenFileCannotBeOpened();
    void neverReplacesUnreadableFile();

    void entriesRoundTrip_data();
    void entriesRoundTrip();
    void entryMissingOrUndecodable();
    void upsertSkipsNotesWithoutTextId();
    void storesCreatedAt();
    void listsNotesNewestFirstPerUser();
    void readsNotesInSlices();
    void replaceAllNotesKeepRules_data();
    void replaceAllNotesKeepRules();
    void getAndDeleteNote();

    void outboxQueueAndReplayOperations();
    void outboxDropsCorruptRowsOnly();
    void pendingNoteIdsByEntity();
    void rewriteOpPayloadKeepsPlace();
    void droppedEditsPerUserAndNote();
    void clearAllLeavesDroppedEdits();
    void persistsAcrossRestarts();

private:
    std::unique_ptr<LocalCacheDb> openDb() { return std::make_unique<LocalCacheDb>(m_dir->path()); }
    QString dbPath() const { return m_dir->path() + QStringLiteral("/corvella_cache.db"); }
    void buildFixture(int version);
    QStringList logged();

    std::unique_ptr<QTemporaryDir> m_dir;
    QMutex m_logMutex;
    QStringList m_log;
};

void TestLocalCacheDb::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    {
        QMutexLocker lock(&m_logMutex);
        m_log.clear();
    }
    setLogSink([this](const QString &line) {
        QMutexLocker lock(&m_logMutex);
        m_log << line;
    });
}

void TestLocalCacheDb::cleanup()
{
    setLogSink({});
    m_dir.reset();
}

QStringList TestLocalCacheDb::logged()
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

void TestLocalCacheDb::buildFixture(int version)
{
    RawDb raw(dbPath());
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
    } else if (version >= 5) {
        raw.exec(kVersion3Outbox);
        raw.exec(kDroppedEdits);
    }
    if (version == 1)
        raw.exec("PRAGMA user_version = 1");
    else if (version == 2)
        raw.exec("PRAGMA user_version = 2");
    else if (version == 3)
        raw.exec("PRAGMA user_version = 3");
    else if (version == 5)
        raw.exec("PRAGMA user_version = 5");
}

void TestLocalCacheDb::createsNewFileOwnerOnly()
{
    auto db = openDb();
    QCOMPARE(QCoro::waitFor(db->pendingOpCount(QStringLiteral("u1"))), 0);

    RawDb raw(dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 4);
    QCOMPARE(raw.column("SELECT name FROM sqlite_master WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_%' "
                        "ORDER BY rowid"),
             QStringList({"cached_notes", "idx_notes_user_created", "cache_entries", "outbox", "dropped_edits"}));
    QCOMPARE(modeOf(dbPath()), 0600);
    QCOMPARE(modeOf(m_dir->path()), 0700);
}

void TestLocalCacheDb::upgradesOldVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("expectedEntities");

    QTest::newRow("version 1") << 1 << QStringList();
    QTest::newRow("version 2") << 2 << QStringList({"note", "note"});
    QTest::newRow("version 3") << 3 << QStringList({"folder"});
}

void TestLocalCacheDb::upgradesOldVersions()
{
    QFETCH(int, version);
    QFETCH(QStringList, expectedEntities);

    // GIVEN a file written by an older build, with rows in it
    buildFixture(version);

    // WHEN this build opens it
    auto db = openDb();
    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps(QStringLiteral("u1")));

    // THEN it is at version 4 with every table and the current outbox columns, and no row was lost
    RawDb raw(dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 4);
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

    // AND the upgraded file takes new rows of every kind
    QVERIFY(QCoro::waitFor(db->enqueueOp(QStringLiteral("t1"), QStringLiteral("upsert"), {}, QStringLiteral("u1"),
                                         QStringLiteral("task")))
            > 0);
    QCoro::waitFor(db->recordDroppedEdit(QStringLiteral("n1"), QStringLiteral("summary"), QStringLiteral("x"),
                                         QStringLiteral("u1")));
    QCOMPARE(QCoro::waitFor(db->droppedEdits(QStringLiteral("n1"), QStringLiteral("u1"))).size(), 1);
}

void TestLocalCacheDb::keepsNewerVersionFile()
{
    // GIVEN a file from a newer build that holds unsent work
    buildFixture(5);
    {
        RawDb raw(dbPath());
        raw.exec("CREATE TABLE future_table (x INTEGER);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('delete', 'u1', 'n9', '{}', 1);");
    }

    // WHEN this build opens it
    auto db = openDb();
    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps(QStringLiteral("u1")));

    // THEN the file is used as it is: same version, rows and tables kept, and the mismatch is logged
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.first().noteId, QStringLiteral("n9"));
    RawDb raw(dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 5);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'future_table'"), 1);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM cached_notes"), 1);
    QVERIFY(logged().filter(QStringLiteral("schema version 5 is newer than 4")).size() == 1);
}

void TestLocalCacheDb::refusesNewerVersionWithoutTables()
{
    // GIVEN a newer file that lacks a table this build needs
    buildFixture(1);
    {
        RawDb raw(dbPath());
        raw.exec("PRAGMA user_version = 7");
    }

    // WHEN it is used, every operation fails with its logged empty result
    auto db = openDb();
    QCOMPARE(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))).size(), 0);
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("folders_u1"))));
    QVERIFY(!QCoro::waitFor(enqueueFailure(*db)).isEmpty());

    // THEN the file was not touched
    QVERIFY(logged().filter(QRegularExpression("^\\[LocalCache\\] notesForUser failed: .*has no table outbox")).size()
            == 1);
    RawDb raw(dbPath());
    QCOMPARE(raw.number("PRAGMA user_version"), 7);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM cached_notes"), 1);
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'outbox'"), 0);
}

void TestLocalCacheDb::failsCleanlyWhenFileCannotBeOpened()
{
    // A plain file where the folder should be: nothing can be opened.
    const QString blocked = m_dir->path() + QStringLiteral("/blocked");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    LocalCacheDb db(blocked + QStringLiteral("/data"));

    QCoro::waitFor(db.putEntry(QStringLiteral("k"), QJsonValue(1)));
    QCOMPARE(QCoro::waitFor(db.pendingOps(QStringLiteral("u1"))).size(), 0);
    QCOMPARE(QCoro::waitFor(db.pendingOpCount(QStringLiteral("u1"))), 0);
    QCOMPARE(QCoro::waitFor(db.pendingNoteIds(QStringLiteral("u1"))).size(), 0);
    QCoro::waitFor(db.clearAll());
    // Only queuing a change reports its failure to the caller.
    QVERIFY(QCoro::waitFor(enqueueFailure(db)).contains(QStringLiteral("cannot create folder")));

    const QStringList lines = logged();
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] putEntry\\(k\\) failed: ")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] pendingOps failed: ")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^\\[LocalCache\\] clearAll failed: ")).size() == 1);
}

void TestLocalCacheDb::neverReplacesUnreadableFile()
{
    // GIVEN a damaged file where the database should be
    const QByteArray damaged(4096, 'x');
    {
        QFile file(dbPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    // WHEN the app uses the database
    auto db = openDb();
    QCOMPARE(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))).size(), 0);
    QVERIFY(!QCoro::waitFor(enqueueFailure(*db)).isEmpty());

    // THEN the failure is logged and the file is left exactly as it was
    QCOMPARE(logged().filter(QRegularExpression("^\\[LocalCache\\] notesForUser failed: ")).size(), 1);
    QFile file(dbPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
}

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

    auto db = openDb();
    QCoro::waitFor(db->putEntry(key, QJsonValue(QStringLiteral("first"))));
    QCoro::waitFor(db->putEntry(key, value));
    QCOMPARE(QCoro::waitFor(db->getEntry(key)), std::optional(value));

    QCoro::waitFor(db->removeEntry(key));
    QVERIFY(!QCoro::waitFor(db->getEntry(key)));
    RawDb raw(dbPath());
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'outbox'"), 1);
}

void TestLocalCacheDb::entryMissingOrUndecodable()
{
    auto db = openDb();
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("missing"))));
    {
        RawDb raw(dbPath());
        raw.exec("INSERT INTO cache_entries VALUES('broken', '{not json');"
                 "INSERT INTO cache_entries VALUES('two', '1,2');");
    }
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("broken"))));
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("two"))));
    QCOMPARE(logged().filter(QRegularExpression("^\\[LocalCache\\] getEntry\\((broken|two)\\) failed: ")).size(), 2);
}

void TestLocalCacheDb::upsertSkipsNotesWithoutTextId()
{
    auto db = openDb();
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
    auto db = openDb();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("dated", "u1", "2024-01-01T10:00:00.123456Z"),
                                              note("undated", "u1", QString()), note("bad", "u1", "someday")}));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    RawDb raw(dbPath());
    QCOMPARE(raw.number("SELECT created_at FROM cached_notes WHERE id = 'dated'"), qint64(1704103200123));
    for (const char *sql : {"SELECT created_at FROM cached_notes WHERE id = 'undated'",
                            "SELECT created_at FROM cached_notes WHERE id = 'bad'"}) {
        const qint64 stored = raw.number(sql);
        QVERIFY(stored >= before && stored <= after);
    }
}

void TestLocalCacheDb::listsNotesNewestFirstPerUser()
{
    auto db = openDb();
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
    auto db = openDb();
    // Newest first: c, then the tie b2/b1 by id, then the damaged copy, then a; another user's note between.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z"),
                                              note("b1", "u1", "2024-01-03T00:00:00Z"),
                                              note("b2", "u1", "2024-01-03T00:00:00Z"),
                                              note("c", "u1", "2024-01-04T00:00:00Z"),
                                              note("other", "u2", "2024-01-03T12:00:00Z")}));
    {
        RawDb raw(dbPath());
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

    auto db = openDb();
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
    auto db = openDb();
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z")}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))), std::optional(note("a", "u1", "2024-01-01T00:00:00Z")));
    QCoro::waitFor(db->deleteNote(QStringLiteral("a")));
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
}

void TestLocalCacheDb::outboxQueueAndReplayOperations()
{
    auto db = openDb();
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

    RawDb raw(dbPath());
    const qint64 createdAt = raw.number("SELECT created_at FROM outbox WHERE note_id = 'f1'");
    QVERIFY(qAbs(createdAt - QDateTime::currentMSecsSinceEpoch()) < 60000);
}

void TestLocalCacheDb::outboxDropsCorruptRowsOnly()
{
    auto db = openDb();
    const qint64 good = QCoro::waitFor(db->enqueueOp("n1", "delete", {}, "u1"));
    {
        RawDb raw(dbPath());
        raw.exec("INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n2', '{oops', 1);"
                 "INSERT INTO outbox(op, user_id, note_id, payload, created_at) VALUES('update', 'u1', 'n3', '[1]', 1);");
    }
    const qint64 later = QCoro::waitFor(db->enqueueOp("n4", "delete", {}, "u1"));

    const QList<OutboxOp> ops = QCoro::waitFor(db->pendingOps("u1"));
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[0].seq, good);
    QCOMPARE(ops[1].seq, later);
    QCOMPARE(QCoro::waitFor(db->pendingOpCount("u1")), 2);
    const QStringList dropped = logged().filter(QRegularExpression("^\\[LocalCache\\] dropping corrupt outbox op \\d+: "));
    QCOMPARE(dropped.size(), 2);
}

void TestLocalCacheDb::pendingNoteIdsByEntity()
{
    auto db = openDb();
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
    auto db = openDb();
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

void TestLocalCacheDb::droppedEditsPerUserAndNote()
{
    auto db = openDb();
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
    auto db = openDb();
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
        auto db = openDb();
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
    auto db = openDb();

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
