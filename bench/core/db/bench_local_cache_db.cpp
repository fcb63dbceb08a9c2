// The local cache database against the same statements run bare on SQLite in the same process:
//   replaceAllNotes of 10,000 notes, and enqueueOp of 1,000 rows (each its own write, as the app queues them).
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

#include <memory>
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
    Fixture() { QCoro::waitFor(db->pendingOpCount(kUser)); }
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
    for (auto _ : state)
        QCoro::waitFor(fixture.db->replaceAllNotes(kUser, notes, {}));
    state.SetItemsProcessed(state.iterations() * kNotes);
}

// The statements alone, with every row's values worked out before timing (mapOutside), or the same
// statements with the rows mapped from the note objects inside the timing, as any caller would have to.
void replaceAllNotesBare(benchmark::State &state, bool mapInside)
{
    Bare bare;
    const QJsonArray notes = makeNotes();
    std::vector<NoteRow> premapped;
    for (const QJsonValue &note : notes)
        premapped.push_back(*mapNoteRow(note, 0));
    const QByteArray user = kUser.toUtf8();
    sqlite3_stmt *remove = bare.prepare(
        "DELETE FROM cached_notes WHERE user_id = ? AND id NOT IN (SELECT value FROM json_each(?))");
    sqlite3_stmt *insert =
        bare.prepare("INSERT OR REPLACE INTO cached_notes(id, user_id, created_at, payload) VALUES(?, ?, ?, ?)");
    auto insertRow = [insert](const NoteRow &row) {
        const QByteArray id = row.id.toUtf8();
        const QByteArray owner = row.userId.toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, owner.constData(), int(owner.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, row.createdAt);
        sqlite3_bind_text(insert, 4, row.payload.constData(), int(row.payload.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    for (auto _ : state) {
        sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(remove, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(remove, 2, "[]", 2, SQLITE_TRANSIENT);
        sqlite3_step(remove);
        sqlite3_reset(remove);
        if (mapInside) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            for (const QJsonValue &note : notes) {
                if (const auto row = mapNoteRow(note, now))
                    insertRow(*row);
            }
        } else {
            for (const NoteRow &row : premapped)
                insertRow(row);
        }
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(remove);
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * kNotes);
}

const QJsonObject kPayload{{QStringLiteral("columns"), QJsonObject{{QStringLiteral("title"), QStringLiteral("Renamed")}}},
                           {QStringLiteral("base"), QStringLiteral("2024-01-01T00:00:05.000Z")}};

void enqueueOpLayer(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state) {
        for (int i = 0; i < kOps; ++i)
            QCoro::waitFor(fixture.db->enqueueOp(QStringLiteral("note-1"), QStringLiteral("update"), kPayload, kUser));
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
    for (auto _ : state) {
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
        state.PauseTiming();
        sqlite3_exec(bare.db, "DELETE FROM outbox", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * kOps);
}

} // namespace

BENCHMARK(replaceAllNotesLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replaceAllNotesBare, statementsOnly, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replaceAllNotesBare, withMapping, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(enqueueOpLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(enqueueOpBare)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The layer's results come back through the event loop.
    QCoreApplication app(argc, argv);
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        const auto ms = [&times](const char *name) { return times.msPerIteration(name); };
        bench::reportRatioGoal("replaceAllNotes of 10,000 notes vs bare SQLite, rows mapped inside the timing",
                               ms("replaceAllNotesLayer"), ms("replaceAllNotesBare/withMapping"), "ms", 1.5);
        bench::reportRatioGoal("replaceAllNotes of 10,000 notes vs bare SQLite, rows mapped beforehand",
                               ms("replaceAllNotesLayer"), ms("replaceAllNotesBare/statementsOnly"), "ms", 1.5);
        bench::reportRatioGoal("enqueueOp of 1,000 rows, one write each, vs bare SQLite", ms("enqueueOpLayer"),
                               ms("enqueueOpBare"), "ms", 1.5);
    });
}
