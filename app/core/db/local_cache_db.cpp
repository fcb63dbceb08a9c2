#include "core/db/local_cache_db.h"

#include "core/db/note_row.h"
#include "core/db/sqlite_connection.h"
#include "app_folders/app_folders.h"
#include "logging/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("LocalCache");

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

const char *const kRequiredTables[] = {"cached_notes", "cache_entries", "outbox", "dropped_edits"};

// Schema of a new file, in this order.
const char *const kCreateCachedNotes = "CREATE TABLE IF NOT EXISTS cached_notes ("
                                       "id TEXT PRIMARY KEY, "
                                       "user_id TEXT NOT NULL, "
                                       "created_at INTEGER NOT NULL, "
                                       "payload TEXT NOT NULL)";
const char *const kCreateNotesIndex =
    "CREATE INDEX IF NOT EXISTS idx_notes_user_created ON cached_notes(user_id, created_at DESC)";
const char *const kCreateCacheEntries = "CREATE TABLE IF NOT EXISTS cache_entries ("
                                        "key TEXT PRIMARY KEY, "
                                        "payload TEXT NOT NULL)";
const char *const kCreateOutbox = "CREATE TABLE IF NOT EXISTS outbox ("
                                  "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "entity TEXT NOT NULL DEFAULT 'note', "
                                  "op TEXT NOT NULL, "
                                  "user_id TEXT NOT NULL, "
                                  "note_id TEXT NOT NULL, "
                                  "payload TEXT NOT NULL, "
                                  "created_at INTEGER NOT NULL, "
                                  "attempts INTEGER NOT NULL DEFAULT 0)";
const char *const kCreateDroppedEdits = "CREATE TABLE IF NOT EXISTS dropped_edits ("
                                        "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "user_id TEXT NOT NULL, "
                                        "note_id TEXT NOT NULL, "
                                        "section TEXT NOT NULL, "
                                        "text TEXT NOT NULL, "
                                        "reason TEXT NOT NULL, "
                                        "created_at INTEGER NOT NULL)";

const char *const kInsertNote =
    "INSERT OR REPLACE INTO cached_notes(id, user_id, created_at, payload) VALUES(?, ?, ?, ?)";

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void logFailure(const QString &operation, const std::exception &error)
{
    logLine(kTag, operation + QStringLiteral(" failed: ") + errorText(error));
}

// JSON text of any JSON value, scalars included (a document can only hold an object or an array).
QByteArray encodeValue(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue decodeValue(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError)
        throw LocalCacheError(("invalid JSON: " + error.errorString()).toStdString());
    const QJsonArray items = document.array();
    if (items.size() != 1)
        throw LocalCacheError("invalid JSON: not one value");
    return items.first();
}

QJsonObject decodeObject(const QByteArray &text)
{
    const QJsonValue value = decodeValue(text);
    if (!value.isObject())
        throw LocalCacheError("payload is not a JSON object");
    return value.toObject();
}

bool tableExists(SqliteConnection &db, const char *table)
{
    auto query = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, QByteArray(table));
    return query.step();
}

bool outboxHasEntity(SqliteConnection &db)
{
    auto query = db.prepare("SELECT 1 FROM pragma_table_info('outbox') WHERE name = 'entity'");
    return query.step();
}

void createSchema(SqliteConnection &db)
{
    db.exec(kCreateCachedNotes);
    db.exec(kCreateNotesIndex);
    db.exec(kCreateCacheEntries);
    db.exec(kCreateOutbox);
    db.exec(kCreateDroppedEdits);
}

// Brings a file of an older version to the current one; all steps in one transaction, so a failed upgrade
// leaves the file at its old version with all its rows.
void upgrade(SqliteConnection &db, qint64 version)
{
    SqliteConnection::Transaction transaction(db);
    if (version == 0) {
        createSchema(db);
    } else {
        if (version < 2)
            db.exec(kCreateOutbox);
        // Only an outbox from version 2 lacks the column; one made by the step above already has it.
        if (version < 3 && !outboxHasEntity(db))
            db.exec("ALTER TABLE outbox ADD COLUMN entity TEXT NOT NULL DEFAULT 'note'");
        if (version < 4)
            db.exec(kCreateDroppedEdits);
    }
    db.exec("PRAGMA user_version = 4");
    transaction.commit();
}

void ensureSchema(SqliteConnection &db)
{
    qint64 version = 0;
    {
        auto query = db.prepare("PRAGMA user_version");
        if (query.step())
            version = query.int64(0);
    }
    if (version == LocalCacheDb::kSchemaVersion)
        return;
    if (version < LocalCacheDb::kSchemaVersion) {
        upgrade(db, version);
        return;
    }
    // A newer build wrote this file. Its outbox may hold unsent work, so it is used as it is, never
    // recreated; it only has to have the tables this build reads and writes.
    for (const char *table : kRequiredTables) {
        if (!tableExists(db, table))
            throw LocalCacheError(QStringLiteral("schema version %1 is newer than %2 and has no table %3")
                                      .arg(version)
                                      .arg(LocalCacheDb::kSchemaVersion)
                                      .arg(QLatin1String(table))
                                      .toStdString());
    }
    logLine(kTag, QStringLiteral("schema version %1 is newer than %2; using the file as it is")
                      .arg(version)
                      .arg(LocalCacheDb::kSchemaVersion));
}

void makeOwnerOnly(const QString &path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        throw LocalCacheError(("cannot restrict permissions of " + path).toStdString());
}

} // namespace

struct LocalCacheDb::Connection
{
    QString folder;
    QString path;
    std::unique_ptr<SqliteConnection> db;

    // Worker thread only. Opens the file on first use; a failed open is tried again by the next operation.
    SqliteConnection &open()
    {
        if (db)
            return *db;
        if (!QDir().mkpath(folder))
            throw LocalCacheError(("cannot create folder " + folder).toStdString());
        makeOwnerOnly(folder, kOwnerFolder);
        // Create the file owner-only before SQLite opens it, so it is never readable by others, not even
        // for a moment; SQLite gives its journal the same permissions.
        QFile file(path);
        if (!file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::NewOnly, kOwnerFile) && !file.exists())
            throw LocalCacheError(("cannot create " + path + ": " + file.errorString()).toStdString());
        file.close();
        makeOwnerOnly(path, kOwnerFile);
        auto connection = std::make_unique<SqliteConnection>(path);
        // A write-ahead log makes each commit one append instead of a rollback journal written, synced and
        // deleted: the outbox drainer commits twice per replayed change. Every commit is still synced, so an
        // edit queued offline survives a power loss as well as a crash of the app.
        connection->exec("PRAGMA journal_mode = WAL");
        connection->exec("PRAGMA synchronous = FULL");
        ensureSchema(*connection);
        db = std::move(connection);
        return *db;
    }
};

namespace {

// Callers keep the returned future in a local and co_await that: GCC 12 destroys some temporaries of a
// co_await expression twice (a lambda with captures among them), which corrupts their captured strings.
template<class F>
auto onWorker(SerialWorker &worker, const std::shared_ptr<LocalCacheDb::Connection> &connection, F job)
{
    return worker.run([connection, job = std::move(job)]() mutable { return job(connection->open()); });
}

void insertNote(SqliteConnection &db, const NoteRow &row)
{
    db.prepare(kInsertNote).bind(1, row.id).bind(2, row.userId).bind(3, row.createdAt).bind(4, row.payload).run();
}

void insertNotes(SqliteConnection &db, const QJsonArray &notes)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QJsonValue &note : notes) {
        if (const auto row = mapNoteRow(note, now))
            insertNote(db, *row);
    }
}

// The user's cached notes, newest first (ties by id, descending); a negative limit reads them all.
CachedNoteRows readNotesOfUser(SqliteConnection &db, const QString &userId, int limit, int offset)
{
    CachedNoteRows result;
    auto query = db.prepare("SELECT id, payload FROM cached_notes WHERE user_id = ? "
                            "ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?");
    query.bind(1, userId).bind(2, qint64(limit)).bind(3, qint64(offset));
    while (query.step()) {
        ++result.scanned;
        // One damaged copy must not hide the user's other cached notes.
        try {
            result.rows.append(decodeObject(query.bytes(1)));
        } catch (const LocalCacheError &error) {
            logLine(kTag, QStringLiteral("notesForUser skipped note ") + query.text(0) + QStringLiteral(": ")
                              + errorText(error));
        }
    }
    return result;
}

} // namespace

LocalCacheDb::LocalCacheDb(QString folder, QObject *parent)
    : QObject(parent)
    , m_path(folder + QLatin1Char('/') + QLatin1String(kFileName))
    , m_connection(std::make_shared<Connection>(Connection{folder, m_path, nullptr}))
    , m_worker(std::make_unique<SerialWorker>())
{
}

LocalCacheDb::~LocalCacheDb()
{
    m_worker.reset();
}

QString LocalCacheDb::defaultFolder()
{
    try {
        return AppFolders::standard().dataFolder();
    } catch (const AppFolderError &error) {
        // The database's first operation reports the same failure when it cannot make the folder either.
        logLine(kTag, QStringLiteral("data folder unavailable: ") + errorText(error));
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
}

QCoro::Task<> LocalCacheDb::putEntry(QString key, QJsonValue value)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [key, value](SqliteConnection &db) {
            db.prepare("INSERT OR REPLACE INTO cache_entries(key, payload) VALUES(?, ?)")
                .bind(1, key)
                .bind(2, encodeValue(value))
                .run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("putEntry(") + key + QLatin1Char(')'), error);
    }
}

QCoro::Task<std::optional<QJsonValue>> LocalCacheDb::getEntry(QString key)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [key](SqliteConnection &db) -> std::optional<QJsonValue> {
            auto query = db.prepare("SELECT payload FROM cache_entries WHERE key = ? LIMIT 1");
            query.bind(1, key);
            if (!query.step())
                return std::nullopt;
            return decodeValue(query.bytes(0));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("getEntry(") + key + QLatin1Char(')'), error);
    }
    co_return std::nullopt;
}

QCoro::Task<> LocalCacheDb::removeEntry(QString key)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [key](SqliteConnection &db) {
            db.prepare("DELETE FROM cache_entries WHERE key = ?").bind(1, key).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("removeEntry(") + key + QLatin1Char(')'), error);
    }
}

QCoro::Task<> LocalCacheDb::upsertNotes(QJsonArray notes)
{
    if (notes.isEmpty())
        co_return;
    try {
        auto job = onWorker(*m_worker, m_connection, [notes](SqliteConnection &db) {
            SqliteConnection::Transaction transaction(db);
            insertNotes(db, notes);
            transaction.commit();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("upsertNotes"), error);
    }
}

QCoro::Task<> LocalCacheDb::replaceAllNotes(QString userId, QJsonArray notes, QSet<QString> keepIds)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId, notes, keepIds](SqliteConnection &db) {
            // The keep set travels as one bound JSON array, so no SQL is built from ids.
            QJsonArray keep;
            for (const QString &id : keepIds)
                keep.append(id);
            SqliteConnection::Transaction transaction(db);
            db.prepare("DELETE FROM cached_notes WHERE user_id = ? AND id NOT IN (SELECT value FROM json_each(?))")
                .bind(1, userId)
                .bind(2, QJsonDocument(keep).toJson(QJsonDocument::Compact))
                .run();
            insertNotes(db, notes);
            transaction.commit();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("replaceAllNotes"), error);
    }
}

QCoro::Task<QList<QJsonObject>> LocalCacheDb::notesForUser(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            return readNotesOfUser(db, userId, -1, 0).rows;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("notesForUser"), error);
    }
    co_return QList<QJsonObject>{};
}

QCoro::Task<CachedNoteRows> LocalCacheDb::notesForUserPage(QString userId, int limit, int offset)
{
    if (limit <= 0)
        co_return CachedNoteRows{};
    try {
        auto job = onWorker(*m_worker, m_connection, [userId, limit, offset](SqliteConnection &db) {
            return readNotesOfUser(db, userId, limit, std::max(0, offset));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("notesForUserPage"), error);
    }
    co_return CachedNoteRows{};
}

QCoro::Task<std::optional<QJsonObject>> LocalCacheDb::getNoteRaw(QString noteId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [noteId](SqliteConnection &db) -> std::optional<QJsonObject> {
            auto query = db.prepare("SELECT payload FROM cached_notes WHERE id = ? LIMIT 1");
            query.bind(1, noteId);
            if (!query.step())
                return std::nullopt;
            return decodeObject(query.bytes(0));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("getNoteRaw"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<> LocalCacheDb::deleteNote(QString noteId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [noteId](SqliteConnection &db) {
            db.prepare("DELETE FROM cached_notes WHERE id = ?").bind(1, noteId).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("deleteNote"), error);
    }
}

QCoro::Task<qint64> LocalCacheDb::enqueueOp(QString noteId, QString op, QJsonObject payload, QString userId,
                                            QString entity)
{
    auto job = onWorker(*m_worker, m_connection, [=](SqliteConnection &db) {
        db.prepare("INSERT INTO outbox(entity, op, user_id, note_id, payload, created_at, attempts) "
                   "VALUES(?, ?, ?, ?, ?, ?, 0)")
            .bind(1, entity)
            .bind(2, op)
            .bind(3, userId)
            .bind(4, noteId)
            .bind(5, QJsonDocument(payload).toJson(QJsonDocument::Compact))
            .bind(6, QDateTime::currentMSecsSinceEpoch())
            .run();
        return db.lastInsertRowId();
    });
    co_return co_await job;
}

QCoro::Task<QList<OutboxOp>> LocalCacheDb::pendingOps(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            QList<OutboxOp> ops;
            QList<qint64> corrupt;
            {
                auto query = db.prepare("SELECT seq, entity, op, note_id, payload, attempts FROM outbox "
                                        "WHERE user_id = ? ORDER BY seq ASC");
                query.bind(1, userId);
                while (query.step()) {
                    OutboxOp op;
                    op.seq = query.int64(0);
                    op.entity = query.isNull(1) ? QStringLiteral("note") : query.text(1);
                    op.op = query.text(2);
                    op.noteId = query.text(3);
                    op.attempts = query.int64(5);
                    try {
                        op.payload = decodeObject(query.bytes(4));
                    } catch (const LocalCacheError &error) {
                        logLine(kTag, QStringLiteral("dropping corrupt outbox op %1: ").arg(op.seq) + errorText(error));
                        corrupt.append(op.seq);
                        continue;
                    }
                    ops.append(op);
                }
            }
            // A row that can never be replayed would otherwise stop every later drain.
            for (qint64 seq : corrupt)
                db.prepare("DELETE FROM outbox WHERE seq = ?").bind(1, seq).run();
            return ops;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("pendingOps"), error);
    }
    co_return QList<OutboxOp>{};
}

QCoro::Task<> LocalCacheDb::removeOp(qint64 seq)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [seq](SqliteConnection &db) {
            db.prepare("DELETE FROM outbox WHERE seq = ?").bind(1, seq).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("removeOp"), error);
    }
}

QCoro::Task<> LocalCacheDb::bumpOpAttempts(qint64 seq)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [seq](SqliteConnection &db) {
            db.prepare("UPDATE outbox SET attempts = attempts + 1 WHERE seq = ?").bind(1, seq).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("bumpOpAttempts"), error);
    }
}

QCoro::Task<bool> LocalCacheDb::rewriteOpPayload(qint64 seq, QJsonObject payload)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [seq, payload](SqliteConnection &db) {
            db.prepare("UPDATE outbox SET payload = ? WHERE seq = ?")
                .bind(1, QJsonDocument(payload).toJson(QJsonDocument::Compact))
                .bind(2, seq)
                .run();
            return db.changes() > 0;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("rewriteOpPayload"), error);
    }
    co_return false;
}

QCoro::Task<int> LocalCacheDb::pendingOpCount(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            auto query = db.prepare("SELECT COUNT(*) FROM outbox WHERE user_id = ?");
            query.bind(1, userId);
            return query.step() ? int(query.int64(0)) : 0;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("pendingOpCount"), error);
    }
    co_return 0;
}

QCoro::Task<QSet<QString>> LocalCacheDb::pendingNoteIds(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            QSet<QString> ids;
            auto query = db.prepare("SELECT DISTINCT note_id FROM outbox "
                                    "WHERE user_id = ? AND entity IN ('note', 'memo', 'note_item')");
            query.bind(1, userId);
            while (query.step())
                ids.insert(query.text(0));
            return ids;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("pendingNoteIds"), error);
    }
    co_return QSet<QString>{};
}

QCoro::Task<> LocalCacheDb::recordDroppedEdit(QString noteId, QString section, QString text, QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [=](SqliteConnection &db) {
            db.prepare("INSERT INTO dropped_edits(user_id, note_id, section, text, reason, created_at) "
                       "VALUES(?, ?, ?, ?, 'regenerated', ?)")
                .bind(1, userId)
                .bind(2, noteId)
                .bind(3, section)
                .bind(4, text)
                .bind(5, QDateTime::currentMSecsSinceEpoch())
                .run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("recordDroppedEdit"), error);
    }
}

QCoro::Task<QList<DroppedEdit>> LocalCacheDb::droppedEdits(QString noteId, QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [noteId, userId](SqliteConnection &db) {
            QList<DroppedEdit> edits;
            auto query = db.prepare("SELECT seq, user_id, note_id, section, text, reason, created_at "
                                    "FROM dropped_edits WHERE note_id = ? AND user_id = ? ORDER BY seq ASC");
            query.bind(1, noteId).bind(2, userId);
            while (query.step()) {
                edits.append(DroppedEdit{query.int64(0), query.text(1), query.text(2), query.text(3), query.text(4),
                                         query.text(5), query.int64(6)});
            }
            return edits;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("droppedEdits"), error);
    }
    co_return QList<DroppedEdit>{};
}

QCoro::Task<> LocalCacheDb::clearDroppedEdit(qint64 seq)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [seq](SqliteConnection &db) {
            db.prepare("DELETE FROM dropped_edits WHERE seq = ?").bind(1, seq).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("clearDroppedEdit"), error);
    }
}

QCoro::Task<> LocalCacheDb::clearAll()
{
    try {
        auto job = onWorker(*m_worker, m_connection, [](SqliteConnection &db) {
            db.exec("DELETE FROM cached_notes");
            db.exec("DELETE FROM cache_entries");
            db.exec("DELETE FROM outbox");
        });
        co_await job;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("clearAll"), error);
    }
}

} // namespace corvella
