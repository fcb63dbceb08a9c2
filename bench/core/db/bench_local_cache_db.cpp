// The local cache database against the same statements run bare on SQLite in the same process:
//   replaceAllNotes of 10,000 notes, and enqueueOp of 1,000 rows (each its own write, as the app queues them).
// Each replace writes the word index rows of its notes in the same transaction, in the layer and bare alike.
// Every timed replace writes back the same 10,000 notes already cached, as a sync does: one untimed replace
// first fills the fresh file, so the figures do not depend on how many iterations the library picks (the
// first replace into an empty file also writes every note's index text and costs more).
// The queued writes run nine rounds of two a side, the sides in turns at random, each after an untimed round.
// Goal: the database layer within 1.5x of the bare statements. The bare replace is measured twice: with the
// rows mapped from the note objects inside the timing, as any caller has to, and with them mapped beforehand.
#include "core/db/local_cache_db.h"
#include "core/db/note_row.h"

#include "bench_goals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

using namespace corvella;

namespace {

constexpr int kNotes = 10000;
constexpr int kOps = 1000;
const QString kUser = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

QJsonArray makeNotes()
{
    QJsonArray notes;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < kNotes; ++i) {
        notes.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("note-%1").arg(i)},
            {QStringLiteral("user_id"), kUser},
            {QStringLiteral("created_at"), start.addSecs(i * 60).toString(Qt::ISODateWithMs)},
            {QStringLiteral("updated_at"), start.addSecs(i * 60 + 5).toString(Qt::ISODateWithMs)},
            {QStringLiteral("title"), QStringLiteral("Weekly planning meeting %1").arg(i)},
            {QStringLiteral("refined_text"), QString(QStringLiteral("We agreed to move the launch by a week. ")).repeated(6)},
            {QStringLiteral("language"), QStringLiteral("en")},
            {QStringLiteral("folder_id"), QJsonValue(QJsonValue::Null)},
        });
    }
    return notes;
}

// A fresh database file with the app's schema, opened through the layer once.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<LocalCacheDb> db = std::make_unique<LocalCacheDb>(dir.path());
    Fixture() { QCoro::waitFor(db->outbox().pendingOpCount(kUser)); }
};

// A second, bare connection to the same kind of file.
struct Bare
{
    Fixture fixture;
    sqlite3 *db = nullptr;
    Bare()
    {
        fixture.db.reset();
        sqlite3_open_v2((fixture.dir.path() + QStringLiteral("/corvella_cache.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~Bare() { sqlite3_close(db); }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        return stmt;
    }
};

void replaceAllNotesLayer(benchmark::State &state)
{
    Fixture fixture;
    const QJsonArray notes = makeNotes();
    QCoro::waitFor(fixture.db->replaceAllNotes(kUser, notes, {}));
    for (auto _ : state)
        QCoro::waitFor(fixture.db->replaceAllNotes(kUser, notes, {}));
    state.SetItemsProcessed(state.iterations() * kNotes);
}

// The index text of a note as the cache stores it: the searched fields, lower-cased, in the index's column order.
using IndexFields = std::array<QByteArray, 4>;

IndexFields indexFields(const QJsonObject &note)
{
    IndexFields fields;
    const char *const keys[] = {"title", "summary", "refined_text", "original_text"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QJsonValue value = note.value(QLatin1String(keys[i]));
        fields[i] = value.isString() ? value.toString().toLower().toUtf8() : QByteArray("");
    }
    return fields;
}

struct MappedNote
{
    NoteRow row;
    IndexFields fields;
};

// The word index statements the cache runs in the same transaction: each note's index row number, its index text
// unless it is stored already unchanged, and the rows of notes no longer cached dropped.
class BareIndexWriter
{
public:
    explicit BareIndexWriter(Bare &bare)
        : m_db(bare.db)
        , m_findRow(bare.prepare("SELECT id FROM note_search_rows WHERE note_id = ?"))
        , m_moveRow(bare.prepare("UPDATE note_search_rows SET user_id = ? WHERE id = ? AND user_id != ?"))
        , m_addRow(bare.prepare("INSERT INTO note_search_rows(note_id, user_id) VALUES(?, ?)"))
        , m_readText(bare.prepare("SELECT title, summary, refined_text, original_text FROM note_search WHERE rowid = ?"))
        , m_dropText(bare.prepare("DELETE FROM note_search WHERE rowid = ?"))
        , m_writeText(bare.prepare(
              "INSERT INTO note_search(rowid, title, summary, refined_text, original_text) VALUES(?, ?, ?, ?, ?)"))
        , m_dropMissingText(bare.prepare(
              "DELETE FROM note_search WHERE rowid IN (SELECT r.id FROM note_search_rows r WHERE r.user_id = ? "
              "AND NOT EXISTS (SELECT 1 FROM cached_notes c WHERE c.id = r.note_id))"))
        , m_dropMissingRows(bare.prepare(
              "DELETE FROM note_search_rows WHERE user_id = ? "
              "AND NOT EXISTS (SELECT 1 FROM cached_notes c WHERE c.id = note_search_rows.note_id)"))
    {
    }
    ~BareIndexWriter()
    {
        for (sqlite3_stmt *stmt : {m_findRow, m_moveRow, m_addRow, m_readText, m_dropText, m_writeText,
                                   m_dropMissingText, m_dropMissingRows})
            sqlite3_finalize(stmt);
    }

    void index(const std::vector<MappedNote> &notes)
    {
        std::vector<std::pair<sqlite3_int64, bool>> rows;
        rows.reserve(notes.size());
        for (const MappedNote &note : notes) {
            const QByteArray id = note.row.id.toUtf8();
            const QByteArray owner = note.row.userId.toUtf8();
            bindText(m_findRow, 1, id);
            const bool found = sqlite3_step(m_findRow) == SQLITE_ROW;
            sqlite3_int64 rowId = found ? sqlite3_column_int64(m_findRow, 0) : 0;
            sqlite3_reset(m_findRow);
            if (found) {
                bindText(m_moveRow, 1, owner);
                sqlite3_bind_int64(m_moveRow, 2, rowId);
                bindText(m_moveRow, 3, owner);
                run(m_moveRow);
            } else {
                bindText(m_addRow, 1, id);
                bindText(m_addRow, 2, owner);
                run(m_addRow);
                rowId = sqlite3_last_insert_rowid(m_db);
            }
            rows.emplace_back(rowId, found);
        }
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const auto [rowId, known] = rows[i];
            const IndexFields &fields = notes[i].fields;
            if (known) {
                sqlite3_bind_int64(m_readText, 1, rowId);
                const bool stored = sqlite3_step(m_readText) == SQLITE_ROW;
                bool same = stored;
                for (int column = 0; column < 4 && same; ++column) {
                    const QByteArray text(static_cast<const char *>(sqlite3_column_blob(m_readText, column)),
                                          sqlite3_column_bytes(m_readText, column));
                    same = text == fields[std::size_t(column)];
                }
                sqlite3_reset(m_readText);
                if (same)
                    continue;
                if (stored) {
                    sqlite3_bind_int64(m_dropText, 1, rowId);
                    run(m_dropText);
                }
            }
            sqlite3_bind_int64(m_writeText, 1, rowId);
            for (int column = 0; column < 4; ++column)
                bindText(m_writeText, column + 2, fields[std::size_t(column)]);
            run(m_writeText);
        }
    }

    void dropMissing(const QByteArray &user)
    {
        bindText(m_dropMissingText, 1, user);
        run(m_dropMissingText);
        bindText(m_dropMissingRows, 1, user);
        run(m_dropMissingRows);
    }

private:
    static void bindText(sqlite3_stmt *stmt, int index, const QByteArray &text)
    {
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    static void run(sqlite3_stmt *stmt)
    {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_findRow;
    sqlite3_stmt *m_moveRow;
    sqlite3_stmt *m_addRow;
    sqlite3_stmt *m_readText;
    sqlite3_stmt *m_dropText;
    sqlite3_stmt *m_writeText;
    sqlite3_stmt *m_dropMissingText;
    sqlite3_stmt *m_dropMissingRows;
};

// The statements alone, with every row's values worked out before timing (mapOutside), or the same
// statements with the rows mapped from the note objects inside the timing, as any caller would have to. Like the
// cache, each replace also writes the word index rows in the same transaction.
void replaceAllNotesBare(benchmark::State &state, bool mapInside)
{
    Bare bare;
    const QJsonArray notes = makeNotes();
    std::vector<MappedNote> premapped;
    for (const QJsonValue &note : notes)
        premapped.push_back(MappedNote{*mapNoteRow(note, 0), indexFields(note.toObject())});
    const QByteArray user = kUser.toUtf8();
    sqlite3_stmt *remove = bare.prepare(
        "DELETE FROM cached_notes WHERE user_id = ? AND id NOT IN (SELECT value FROM json_each(?))");
    // The folder key too, "" for a note in no folder as the cache writes it: a row with a key is counted by the
    // folder count triggers, which a row without one skips.
    sqlite3_stmt *insert = bare.prepare(
        "INSERT OR REPLACE INTO cached_notes(id, user_id, created_at, payload, folder_key) VALUES(?, ?, ?, ?, ?)");
    BareIndexWriter index(bare);
    auto insertRow = [insert](const NoteRow &row) {
        const QByteArray id = row.id.toUtf8();
        const QByteArray owner = row.userId.toUtf8();
        const QByteArray folder = row.folderKey.toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, owner.constData(), int(owner.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, row.createdAt);
        sqlite3_bind_text(insert, 4, row.payload.constData(), int(row.payload.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, folder.isNull() ? "" : folder.constData(), int(folder.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    std::vector<MappedNote> mapped;
    const auto replace = [&] {
        sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(remove, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(remove, 2, "[]", 2, SQLITE_TRANSIENT);
        sqlite3_step(remove);
        sqlite3_reset(remove);
        if (mapInside) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            mapped.clear();
            for (const QJsonValue &note : notes) {
                if (const auto row = mapNoteRow(note, now)) {
                    insertRow(*row);
                    mapped.push_back(MappedNote{*row, indexFields(note.toObject())});
                }
            }
            index.index(mapped);
        } else {
            for (const MappedNote &note : premapped)
                insertRow(note.row);
            index.index(premapped);
        }
        index.dropMissing(user);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    };
    replace();
    for (auto _ : state)
        replace();
    sqlite3_finalize(remove);
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * kNotes);
}

const QJsonObject kPayload{{QStringLiteral("columns"), QJsonObject{{QStringLiteral("title"), QStringLiteral("Renamed")}}},
                           {QStringLiteral("base"), QStringLiteral("2024-01-01T00:00:05.000Z")}};

// Each side's first round of writes is not timed: it compiles the statement, starts the cache's database thread
// and grows the write-ahead log to the size that the timed rounds then write over, so that neither side is
// charged for what only a fresh file costs.
void enqueueOpLayer(benchmark::State &state)
{
    Fixture fixture;
    CacheOutbox &outbox = fixture.db->outbox();
    const auto writeRound = [&outbox] {
        for (int i = 0; i < kOps; ++i)
            QCoro::waitFor(outbox.enqueueOp(QStringLiteral("note-1"), QStringLiteral("update"), kPayload, kUser));
    };
    writeRound();
    QCoro::waitFor(fixture.db->clearAll());
    for (auto _ : state) {
        writeRound();
        state.PauseTiming();
        QCoro::waitFor(fixture.db->clearAll());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kOps);
}

void enqueueOpBare(benchmark::State &state)
{
    Bare bare;
    const QByteArray payload = QJsonDocument(kPayload).toJson(QJsonDocument::Compact);
    sqlite3_stmt *insert = bare.prepare("INSERT INTO outbox(entity, op, user_id, note_id, payload, created_at, attempts) "
                                        "VALUES(?, ?, ?, ?, ?, ?, 0)");
    const QByteArray user = kUser.toUtf8();
    const auto writeRound = [&] {
        for (int i = 0; i < kOps; ++i) {
            sqlite3_bind_text(insert, 1, "note", 4, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "update", 6, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, user.constData(), int(user.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, "note-1", 6, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, payload.constData(), int(payload.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 6, QDateTime::currentMSecsSinceEpoch());
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    };
    const auto emptyQueue = [&bare] { sqlite3_exec(bare.db, "DELETE FROM outbox", nullptr, nullptr, nullptr); };
    writeRound();
    emptyQueue();
    for (auto _ : state) {
        writeRound();
        state.PauseTiming();
        emptyQueue();
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * kOps);
}

} // namespace

// A replace takes a few hundred milliseconds, so the library would time each side once, one after the other: the
// three take turns at random instead, nine replaces each, and the medians are compared.
BENCHMARK(replaceAllNotesLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);
BENCHMARK_CAPTURE(replaceAllNotesBare, statementsOnly, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);
BENCHMARK_CAPTURE(replaceAllNotesBare, withMapping, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);
// The two sides of the queued writes take turns at random, nine rounds of two each: both wait on the disk's syncs,
// and a change in what the disk and the machine are doing between two series would fall on one side only.
BENCHMARK(enqueueOpLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(9);
BENCHMARK(enqueueOpBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(9);

int main(int argc, char **argv)
{
    // The layer's results come back through the event loop.
    QCoreApplication app(argc, argv);
    return bench::runInterleavedWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        const auto ms = [&times](const char *name) { return times.msPerIteration(name); };
        bench::reportRatioGoal("replaceAllNotes of 10,000 notes vs bare SQLite, rows mapped inside the timing",
                               ms("replaceAllNotesLayer"), ms("replaceAllNotesBare/withMapping"), "ms", 1.5);
        bench::reportRatioGoal("replaceAllNotes of 10,000 notes vs bare SQLite, rows mapped beforehand",
                               ms("replaceAllNotesLayer"), ms("replaceAllNotesBare/statementsOnly"), "ms", 1.5);
        bench::reportRatioGoal("enqueueOp of 1,000 rows, one write each, vs bare SQLite", ms("enqueueOpLayer"),
                               ms("enqueueOpBare"), "ms", 1.5);
    });
}
