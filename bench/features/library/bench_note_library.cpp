// The notes list, the device search, a note's page and the folder counts over a local cache of 100,000 notes
// (tests/support/note_library.h: lengths as dictated notes have them), one of them a two-hour transcript of
// 18,000 words in 1,800 segments. Each is sampled many times and its 95th percentile compared with a bare
// SQLite read of the same rows from the same file, in the same run:
//   the notes list's first state (the newest page from the cache) vs a bare read and parse of those 50 rows;
//   one refresh merging a 50-note page into the 100,000 loaded notes vs the same bare read;
//   a search keystroke to ready device matches, the queries typed a character at a time (the word index asked,
//   or the notes the keystroke before matched read again; scoring off the event loop) vs a bare FTS5 trigram
//   MATCH of the same terms (keystrokes whose terms all have 3+ characters, which the index can answer);
//   the two-hour note read for its page from the cache vs a bare read and parse of its row, the two in turns;
//   the folder counts from the cache vs a bare SQLite count of the notes by folder key (GROUP BY on its index).
// Goals: each within one frame (16 ms) at the 95th percentile, and within 2x its bare baseline.
#include "bench_goals.h"
#include "bench_keystrokes.h"
#include "bench_notes_sources.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_kinds.h"
#include "domain/folders/models/folder.h"
#include "domain/notes/data/cached_notes.h"
#include "domain/notes/state/notes_notifier.h"
#include "features/search/data/device_search_corpus.h"
#include "features/search/data/device_search_source.h"
#include "features/search/utils/search_text.h"
#include "note_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using namespace corvella;

namespace {

constexpr int kNotes = 100000;
constexpr int kSamples = 40;
constexpr int kBatch = 2000;
// Where the two-hour note sits: past the first pages, as an older recording does.
constexpr int kLongNoteAt = 5000;
const QString kLongNoteId = QStringLiteral("5a0e0000-0000-4000-9000-000000000001");

const test::NoteLibrary &noteLibrary()
{
    static const test::NoteLibrary library{test::NoteLibraryOptions{.notes = kNotes}};
    return library;
}

QString user()
{
    return noteLibrary().options().userId;
}

// Ten words a segment, 1,800 segments, four voices taking turns, four seconds each.
QJsonObject longNoteRow()
{
    QJsonObject row = noteLibrary().row(kLongNoteAt);
    const QJsonObject next = noteLibrary().row(kLongNoteAt + 1);
    const QStringList words = QStringLiteral("we agreed to move the launch by one week today").split(u' ');
    QJsonArray segments;
    QStringList lines;
    for (int i = 0; i < 1800; ++i) {
        QStringList sentence;
        for (int w = 0; w < 10; ++w)
            sentence.append(words.at((i + w) % words.size()));
        const QString text = sentence.join(u' ') + u'.';
        lines.append(text);
        segments.append(QJsonObject{{QStringLiteral("start_ms"), qint64(i) * 4000},
                                    {QStringLiteral("end_ms"), qint64(i) * 4000 + 3900},
                                    {QStringLiteral("speaker_label"), QString(QChar(u'A' + i % 4))},
                                    {QStringLiteral("text"), text}});
    }
    row.insert(QStringLiteral("id"), kLongNoteId);
    row.insert(QStringLiteral("title"), QStringLiteral("Quarterly planning, full afternoon"));
    row.insert(QStringLiteral("original_text"), lines.join(u' '));
    row.insert(QStringLiteral("segments"), segments);
    row.insert(QStringLiteral("audio_duration_seconds"), 7200);
    // Between two of the library's notes.
    row.insert(QStringLiteral("created_at"), next.value(QStringLiteral("updated_at")));
    return row;
}

// The cache file, written once through the app's own writes, with the whole library read back as notes.
struct Library
{
    QTemporaryDir dir;
    std::unique_ptr<LocalCacheDb> db = std::make_unique<LocalCacheDb>(dir.path());
    QList<Note> notes;

    Library()
    {
        QElapsedTimer timer;
        timer.start();
        for (int first = 0; first < kNotes; first += kBatch)
            QCoro::waitFor(db->upsertNotes(noteLibrary().rows(first, kBatch)));
        QCoro::waitFor(db->upsertNotes(QJsonArray{longNoteRow()}));
        notes = QCoro::waitFor(readCachedNotes(*db, user()));
        if (notes.size() != kNotes + 1)
            throw std::runtime_error("the cache was not filled");
        std::printf("library of %d notes written and read in %.1f s\n", int(notes.size()), double(timer.elapsed()) / 1000);
        std::fflush(stdout);
    }
};

Library &library()
{
    static Library shared;
    return shared;
}

// Runs `once` kSamples times after one untimed run, and reports the 95th percentile of its times. `once`
// gives false when its result was wrong.
void sampled(benchmark::State &state, const std::function<bool()> &once, const char *wrong)
{
    for (auto _ : state) {
        if (!once()) {
            state.SkipWithError(wrong);
            return;
        }
        std::vector<double> times;
        for (int i = 0; i < kSamples; ++i) {
            QElapsedTimer timer;
            timer.start();
            const bool right = once();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!right) {
                state.SkipWithError(wrong);
                return;
            }
        }
        state.counters["p95_ms"] = bench::percentile95(times);
    }
}

// A bare connection to the cache file, with one prepared statement.
struct Bare
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    explicit Bare(const char *sql)
    {
        sqlite3_open_v2(library().db->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Bare()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    void bind(int at, const QString &text) { bindBytes(at, text.toUtf8()); }
    void bindBytes(int at, const QByteArray &bytes)
    {
        sqlite3_bind_text(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    Note noteAt(int column) const
    {
        const QByteArray payload(static_cast<const char *>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
        return Note::fromJson(QJsonDocument::fromJson(payload).object());
    }
};

void firstState(benchmark::State &state)
{
    bench::CacheOnlyNotesSource source(*library().db, user());
    sampled(state, [&source] {
        auto notifier = std::make_unique<NotesNotifier>(source);
        QCoro::waitFor(notifier->start(user()));
        return notifier->count() == NotesNotifier::kPageSize;
    }, "the cached notes were not shown");
}

void bareFirstPage(benchmark::State &state)
{
    Bare bare("SELECT payload FROM cached_notes WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT ?");
    sampled(state, [&bare] {
        QList<Note> notes;
        notes.reserve(NotesNotifier::kPageSize);
        bare.bind(1, user());
        sqlite3_bind_int(bare.stmt, 2, NotesNotifier::kPageSize);
        while (sqlite3_step(bare.stmt) == SQLITE_ROW)
            notes.append(bare.noteAt(0));
        sqlite3_reset(bare.stmt);
        return notes.size() == NotesNotifier::kPageSize;
    }, "the bare read missed rows");
}

NotesPage pageOf(const QList<Note> &notes, int count, bool reachedEnd, const QString &titlePrefix = {})
{
    NotesPage page;
    for (int i = 0; i < count; ++i) {
        const Note &note = notes.at(i);
        page.notes.append(titlePrefix.isEmpty() ? note : note.copyWith({.title = titlePrefix + QString::number(i)}));
    }
    page.reachedEnd = reachedEnd;
    page.oldestCreatedAt = page.notes.last().createdAt();
    return page;
}

void mergePage(benchmark::State &state)
{
    const QList<Note> &notes = library().notes;
    bench::PageNotesSource source;
    NotesNotifier notifier(source);
    QCoro::waitFor(notifier.start(user()));
    source.next = pageOf(notes, int(notes.size()), true);
    QCoro::waitFor(notifier.refreshNotes());
    if (notifier.count() != notes.size()) {
        state.SkipWithError("the list was not loaded");
        return;
    }
    const NotesPage pages[] = {pageOf(notes, NotesNotifier::kPageSize, false, QStringLiteral("Edited A ")),
                               pageOf(notes, NotesNotifier::kPageSize, false, QStringLiteral("Edited B "))};
    int turn = 0;
    sampled(state, [&] {
        const NotesPage &page = pages[turn++ % 2];
        source.next = page;
        QCoro::waitFor(notifier.refreshNotes());
        return notifier.count() == notes.size() && notifier.notes().first().title() == page.notes.first().title();
    }, "the page was not merged");
}

void typingOnDevice(benchmark::State &state)
{
    Library &lib = library();
    const std::shared_ptr<const DeviceSearchCorpus> corpus = DeviceSearchCorpus::build(lib.notes);
    CacheDeviceSearchSource source(*lib.db, [] { return user(); });
    const QStringList texts = bench::searchKeystrokes();
    std::vector<double> all;
    std::vector<double> longTerms;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            for (const QString &text : texts) {
                QElapsedTimer timer;
                timer.start();
                const DeviceMatches matches = QCoro::waitFor(findDeviceMatches(source, corpus, text));
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                benchmark::DoNotOptimize(matches.total);
                all.push_back(ms);
                if (bench::allTermsLong(text))
                    longTerms.push_back(ms);
            }
        }
    }
    state.counters["p95_ms"] = bench::percentile95(all);
    state.counters["p95_long_ms"] = bench::percentile95(longTerms);
}

void bareTrigramMatch(benchmark::State &state)
{
    Bare bare("SELECT rowid FROM note_search WHERE note_search MATCH ?");
    QStringList texts = bench::searchKeystrokes();
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const QString &text) { return !bench::allTermsLong(text); }),
                texts.end());
    std::vector<double> times;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            for (const QString &text : texts) {
                QElapsedTimer timer;
                timer.start();
                bare.bindBytes(1, bench::trigramMatch(text));
                qint64 rows = 0;
                int step = SQLITE_ROW;
                while ((step = sqlite3_step(bare.stmt)) == SQLITE_ROW)
                    rows += sqlite3_column_int64(bare.stmt, 0) > 0;
                sqlite3_reset(bare.stmt);
                if (step != SQLITE_DONE) {
                    state.SkipWithError("the bare query failed");
                    return;
                }
                benchmark::DoNotOptimize(rows);
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    state.counters["p95_ms"] = bench::percentile95(times);
}

// Samples `ours` and `bare` kSamples times each, in turns at random, after kWarmUpRounds untimed rounds of both,
// and reports each side's 95th percentile (p95_ms, p95_bare_ms). Each gives false when its result was wrong.
// For two sides whose times are close: a run of slow moments of the machine (in a run of the program alone, the
// first hundred milliseconds or so after the library is written) falls on both sides alike, where two series
// one after the other would put it on whichever side came first.
void sampledInTurns(benchmark::State &state, const std::function<bool()> &ours, const std::function<bool()> &bare,
                    const char *wrong)
{
    constexpr int kWarmUpRounds = 20;
    std::mt19937 random{std::random_device{}()};
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpRounds; ++i) {
            if (!ours() || !bare()) {
                state.SkipWithError(wrong);
                return;
            }
        }
        std::vector<bool> turns(std::size_t(2 * kSamples), false);
        std::fill(turns.begin(), turns.begin() + kSamples, true);
        std::shuffle(turns.begin(), turns.end(), random);
        std::vector<double> oursTimes;
        std::vector<double> bareTimes;
        for (const bool oursTurn : turns) {
            QElapsedTimer timer;
            timer.start();
            const bool right = oursTurn ? ours() : bare();
            (oursTurn ? oursTimes : bareTimes).push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!right) {
                state.SkipWithError(wrong);
                return;
            }
        }
        state.counters["p95_ms"] = bench::percentile95(oursTimes);
        state.counters["p95_bare_ms"] = bench::percentile95(bareTimes);
    }
}

// The note as its page gets it when it is not in the loaded list (the cached row, read and checked as the
// repository reads it), beside a bare read and parse of its row, the two in turns.
void openLongNote(benchmark::State &state)
{
    LocalCacheDb &cache = *library().db;
    Bare bare("SELECT payload FROM cached_notes WHERE id = ?");
    const auto ours = [&cache] {
        const std::optional<QJsonObject> row = QCoro::waitFor(cache.getNoteRaw(kLongNoteId));
        if (!row || row->value(QStringLiteral("user_id")).toString() != user())
            return false;
        return Note::fromJson(*row).segments().size() == 1800;
    };
    const auto bareRead = [&bare] {
        bare.bind(1, kLongNoteId);
        const bool found = sqlite3_step(bare.stmt) == SQLITE_ROW && bare.noteAt(0).segments().size() == 1800;
        sqlite3_reset(bare.stmt);
        return found;
    };
    sampledInTurns(state, ours, bareRead, "the two-hour note was not read, or the bare read missed it");
}

void folderCounts(benchmark::State &state)
{
    LocalCacheDb &cache = *library().db;
    // As the folders repository counts them for the side navigation: by the cache, the unfiled ones under "".
    sampled(state, [&cache] {
        QHash<QString, int> byFolder = QCoro::waitFor(cache.noteCountsByFolderForUser(user()));
        const int unfiled = byFolder.take(QString());
        int total = unfiled;
        for (const int count : std::as_const(byFolder))
            total += count;
        const FolderCounts counts(total, unfiled, std::move(byFolder), false);
        return counts.total() == kNotes + 1 && counts.byFolder().size() == noteLibrary().options().folders;
    }, "the folders were not counted");
}

void bareFolderCounts(benchmark::State &state)
{
    Bare bare("SELECT folder_key, COUNT(*) FROM cached_notes WHERE user_id = ? AND folder_key IS NOT NULL GROUP BY folder_key");
    sampled(state, [&bare] {
        bare.bind(1, user());
        int total = 0;
        QHash<QString, int> byFolder;
        while (sqlite3_step(bare.stmt) == SQLITE_ROW) {
            const int count = sqlite3_column_int(bare.stmt, 1);
            total += count;
            if (sqlite3_column_bytes(bare.stmt, 0) > 0)
                byFolder.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(bare.stmt, 0))), count);
        }
        sqlite3_reset(bare.stmt);
        return total == kNotes + 1 && byFolder.size() == noteLibrary().options().folders;
    }, "the bare count was wrong");
}

} // namespace

BENCHMARK(firstState)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(bareFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(mergePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(typingOnDevice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(bareTrigramMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(openLongNote)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(folderCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(bareFolderCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    // The cache's results come back through the event loop.
    QCoreApplication app(argc, argv);
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        constexpr double kFrameMs = 16;
        const auto p95 = [&times](const char *name) { return times.counter(name, "p95_ms"); };
        const struct
        {
            const char *measured;
            std::optional<double> ours;
            std::optional<double> bare;
            // Held to the bare figure too; the index cannot answer terms shorter than three characters, so
            // every keystroke is held to the frame only.
            bool ratio = true;
        } rows[] = {
            {"100,000 notes: notes list first state, 95th percentile, vs bare read of its 50 rows", p95("firstState"), p95("bareFirstPage")},
            {"100,000 notes: merge of a 50-note page, 95th percentile, vs bare read of 50 rows", p95("mergePage"), p95("bareFirstPage")},
            {"100,000 notes: search keystroke to device matches, 95th percentile, vs bare trigram MATCH",
             p95("typingOnDevice"), p95("bareTrigramMatch"), false},
            {"100,000 notes: search keystroke, terms of 3+ characters, 95th percentile, vs bare trigram MATCH",
             times.counter("typingOnDevice", "p95_long_ms"), p95("bareTrigramMatch")},
            {"100,000 notes: 2 h transcript note read for its page, 95th percentile, vs bare read of its row",
             p95("openLongNote"), times.counter("openLongNote", "p95_bare_ms")},
            {"100,000 notes: folder counts, 95th percentile, vs bare SQLite count by folder", p95("folderCounts"), p95("bareFolderCounts")},
        };
        for (const auto &row : rows) {
            bench::reportGoal(std::string(row.measured) + " (one frame)", row.ours, row.bare, "ms", bench::Goal::valueAtMost(kFrameMs));
            if (row.ratio)
                bench::reportRatioGoal(row.measured, row.ours, row.bare, "ms", 2);
        }
    });
}
