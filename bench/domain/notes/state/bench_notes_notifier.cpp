// The notes list notifier with 10,000 notes:
//   the first state shown from a cache of 10,000 notes (the newest page), beside a bare SQLite read and parse
//   of the same rows, and a bare read and parse of all 10,000 rows for scale;
//   offline, one older page served from that cache (which reads it all);
//   one refresh that merges a 50-note page into a 10,000-note list.
// Goal: the first state and the merge each within one frame (16 ms); the bare read of the 50 rows shown is
// their anchor. The offline older page is measured for scale only.
#include "bench_goals.h"
#include "bench_notes_sources.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_kinds.h"
#include "domain/notes/data/cached_notes.h"
#include "domain/notes/state/notes_notifier.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace corvella;

namespace {

constexpr int kNotes = 10000;
const QString kUser = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const qint64 kNewest = 1'780'000'000'000'000; // microseconds

// The i-th note of the library, one minute older than the one before.
Note nth(int i, const QString &title = {})
{
    return Note(NoteFields{
        .id = QStringLiteral("note-%1").arg(100000 - i),
        .userId = kUser,
        .title = title.isEmpty() ? QStringLiteral("Weekly planning meeting %1").arg(i) : title,
        .refinedText = QString(QStringLiteral("We agreed to move the launch by a week. ")).repeated(6),
        .language = QStringLiteral("en"),
        .createdAt = Timestamp::fromUsecsSinceEpoch(kNewest - qint64(i) * 60'000'000),
        .updatedAt = Timestamp::fromUsecsSinceEpoch(kNewest - qint64(i) * 60'000'000 + 5'000'000),
    });
}

NotesPage pageOf(int count, bool reachedEnd, const QString &titlePrefix = {})
{
    NotesPage page;
    for (int i = 0; i < count; ++i)
        page.notes.append(nth(i, titlePrefix.isEmpty() ? QString() : titlePrefix + QString::number(i)));
    page.reachedEnd = reachedEnd;
    page.oldestCreatedAt = page.notes.last().createdAt();
    return page;
}

// A cache file holding the library, written once before timing.
struct FilledCache
{
    QTemporaryDir dir;
    std::unique_ptr<LocalCacheDb> db = std::make_unique<LocalCacheDb>(dir.path());
    FilledCache()
    {
        QJsonArray rows;
        for (int i = 0; i < kNotes; ++i) {
            // A cached row as the backend returns it: the note's columns with its times.
            const Note note = nth(i);
            QJsonObject row = note.toJson();
            row.insert(QStringLiteral("created_at"), note.createdAt().toIsoString());
            row.insert(QStringLiteral("updated_at"), note.updatedAt().toIsoString());
            rows.append(row);
        }
        QCoro::waitFor(db->replaceAllNotes(kUser, rows, {}));
        if (QCoro::waitFor(db->notesForUser(kUser)).size() != kNotes)
            throw std::runtime_error("the cache was not filled");
    }
};

void firstStateFromCache(benchmark::State &state)
{
    FilledCache cache;
    bench::CacheOnlyNotesSource source(*cache.db, kUser);
    for (auto _ : state) {
        auto notifier = std::make_unique<NotesNotifier>(source);
        QCoro::waitFor(notifier->start(kUser));
        if (notifier->count() != NotesNotifier::kPageSize) {
            state.SkipWithError("the cached notes were not shown");
            break;
        }
        // Dropped with the notifier: the refresh it queued after showing the cache.
        state.PauseTiming();
        notifier.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * NotesNotifier::kPageSize);
}

// Offline, one older page served from the cache of 10,000 notes after the first page is shown.
void offlineLoadMoreFromCache(benchmark::State &state)
{
    FilledCache cache;
    bench::CacheOnlyNotesSource source(*cache.db, kUser);
    for (auto _ : state) {
        state.PauseTiming();
        auto notifier = std::make_unique<NotesNotifier>(source);
        QCoro::waitFor(notifier->start(kUser));
        state.ResumeTiming();
        const bool served = QCoro::waitFor(notifier->loadMore());
        if (!served || notifier->count() != 2 * NotesNotifier::kPageSize) {
            state.SkipWithError("the older cached notes were not shown");
            break;
        }
        state.PauseTiming();
        notifier.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * NotesNotifier::kPageSize);
}

// Cached rows read bare from the file, each payload parsed into a note: `limit` of them, or all when negative.
void bareRead(benchmark::State &state, int limit)
{
    FilledCache cache;
    const QString file = cache.dir.path() + QStringLiteral("/corvella_cache.db");
    cache.db.reset();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v3(db, "SELECT payload FROM cached_notes WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT ?",
                       -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    const QByteArray user = kUser.toUtf8();
    const int expected = limit < 0 ? kNotes : std::min(limit, kNotes);
    for (auto _ : state) {
        QList<Note> notes;
        notes.reserve(expected);
        sqlite3_bind_text(select, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(select, 2, limit);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const QByteArray payload(static_cast<const char *>(sqlite3_column_blob(select, 0)),
                                     sqlite3_column_bytes(select, 0));
            notes.append(Note::fromJson(QJsonDocument::fromJson(payload).object()));
        }
        sqlite3_reset(select);
        if (notes.size() != expected) {
            state.SkipWithError("the bare read missed rows");
            break;
        }
        benchmark::DoNotOptimize(notes);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * expected);
}

// The rows the first state shows.
void bareReadOfFirstPage(benchmark::State &state) { bareRead(state, NotesNotifier::kPageSize); }
// Every cached row, as reading the whole cache costs.
void bareReadOfCache(benchmark::State &state) { bareRead(state, -1); }

// A refresh whose first page holds the 50 newest notes, edited, merged into the 10,000 loaded ones.
void mergePageIntoList(benchmark::State &state)
{
    bench::PageNotesSource source;
    NotesNotifier notifier(source);
    QCoro::waitFor(notifier.start(kUser));
    source.next = pageOf(kNotes, true);
    QCoro::waitFor(notifier.refreshNotes());
    if (notifier.count() != kNotes) {
        state.SkipWithError("the list was not loaded");
        return;
    }
    const NotesPage pages[] = {pageOf(NotesNotifier::kPageSize, false, QStringLiteral("Edited A ")),
                               pageOf(NotesNotifier::kPageSize, false, QStringLiteral("Edited B "))};
    int turn = 0;
    for (auto _ : state) {
        source.next = pages[turn++ % 2];
        QCoro::waitFor(notifier.refreshNotes());
    }
    if (notifier.count() != kNotes || notifier.notes().first().title() != pages[(turn - 1) % 2].notes.first().title())
        state.SkipWithError("the page was not merged");
    state.SetItemsProcessed(state.iterations() * NotesNotifier::kPageSize);
}

} // namespace

BENCHMARK(firstStateFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareReadOfFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareReadOfCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(offlineLoadMoreFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(mergePageIntoList)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The cache's results come back through the event loop.
    QCoreApplication app(argc, argv);
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        constexpr double kFrameMs = 16;
        const std::optional<double> bare = times.msPerIteration("bareReadOfFirstPage");
        for (const auto &[measured, name] : {
                 std::pair{"First notes state from a 10,000-note cache vs bare read of its 50 rows", "firstStateFromCache"},
                 std::pair{"Merge of a 50-note page into 10,000 notes vs bare read of 50 rows", "mergePageIntoList"},
             }) {
            bench::reportGoal(measured, times.msPerIteration(name), bare, "ms", bench::Goal::valueAtMost(kFrameMs));
        }
    });
}
