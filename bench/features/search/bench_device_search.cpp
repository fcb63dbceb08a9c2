// The word search on this device with 10,000 cached notes (titles of 3-8 words, bodies of 150-600 words, one
// note in ten Burmese), queries typed a character at a time. For each keystroke: the time from the new text to
// ready matches (the word index asked, then the in-memory scoring off the event loop), beside a bare FTS5
// trigram MATCH of the same terms on the same rows, in the same run.
// Goals: the 95th percentile of a keystroke within one frame (16 ms); for keystrokes whose terms all have three
// or more characters, the 95th percentile at most twice the bare query's.
#include "bench_goals.h"
#include "bench_keystrokes.h"
#include "core/db/local_cache_db.h"
#include "domain/notes/data/cached_notes.h"
#include "features/search/data/device_search_corpus.h"
#include "features/search/data/device_search_source.h"
#include "features/search/utils/search_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace corvella;

namespace {

// Sets both how many rows are written and how many must be read back. The goal's title in main
// spells out 10,000 as text, so the two change together.
constexpr int kNotes = 10000;
// The rows are stored, read back and searched under this one id.
const QString kUser = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// Every piece but the last ends in a space, so the joined text splits without fused or empty
// words; an empty one would leave words() no first character to raise.
const QStringList kEnglish = QStringLiteral(
    "budget review finance team quarterly plan launch meeting customer product design research market sales "
    "report update project schedule deadline risk issue decision action owner follow agenda minutes hiring "
    "training onboarding roadmap feature release testing quality support feedback survey interview strategy "
    "revenue cost forecast target growth partner contract legal security privacy compliance audit policy "
    "process workflow automation integration platform mobile desktop server database network cloud storage "
    "backup migration performance latency memory analysis metric dashboard insight trend summary weekly "
    "monthly annual goal objective result priority blocker dependency estimate sprint retrospective standup "
    "demo prototype mockup wireframe brand campaign content social email newsletter event conference travel "
    "office remote hybrid benefit salary bonus equity vacation holiday health wellness learning mentor coach")
                                     .split(QLatin1Char(' '));
const QStringList kBurmese = QString::fromUtf8(
    "အလုပ် ရုံး အစည်းအဝေး ဘတ်ဂျက် ငွေကြေး အဖွဲ့ စီမံကိန်း အစီရင်ခံစာ ဖောက်သည် ဈေးကွက် ရက်စွဲ "
    "ဆုံးဖြတ်ချက် လုပ်ဆောင်ချက် သင်တန်း ခရီးသွား ကျန်းမာရေး ပညာရေး နည်းပညာ ကုန်ပစ္စည်း အရောင်း")
                                     .split(QLatin1Char(' '));

// Draws with replacement, so a word can repeat within a text. count must be at least 1, since the
// first word is edited in place.
QString words(QRandomGenerator &random, const QStringList &list, int count)
{
    QStringList picked;
    picked.reserve(count);
    for (int i = 0; i < count; ++i)
        picked.append(list.at(random.bounded(int(list.size()))));
    // "budget review" becomes "Budget review"; Burmese script has no case, so those texts stay as
    // they are.
    picked.first()[0] = picked.first().at(0).toUpper();
    return picked.join(QLatin1Char(' '));
}

// A cache file holding the library, written once before timing, with its notes read and lower-cased.
struct Library
{
    // Declared before db, which opens inside it: the directory is made first and removed only
    // after the cache is closed.
    QTemporaryDir dir;
    std::unique_ptr<LocalCacheDb> db = std::make_unique<LocalCacheDb>(dir.path());
    std::shared_ptr<const DeviceSearchCorpus> corpus;

    Library()
    {
        // A fixed seed gives the same library on every run, as long as the order of the draws
        // below is kept.
        QRandomGenerator random(56);
        QJsonArray rows;
        for (int i = 0; i < kNotes; ++i) {
            const QStringList &list = i % 10 == 0 ? kBurmese : kEnglish;
            // Each note is a minute older than the one before, so note-0 is the newest and
            // note-9999 is 9,999 minutes older.
            const QString time = QDateTime::fromSecsSinceEpoch(1'780'000'000 - i * 60, Qt::UTC).toString(Qt::ISODate);
            // bounded(6) gives 0 to 5, so titles have 3 to 8 words; bounded(451) gives 0 to 450,
            // so bodies have 150 to 600.
            QJsonObject row{{"id", QStringLiteral("note-%1").arg(i)},
                            {"user_id", kUser},
                            {"created_at", time},
                            {"updated_at", time},
                            {"title", words(random, list, 3 + random.bounded(6))},
                            {"original_text", words(random, list, 150 + random.bounded(451))}};
            // Notes 0, 3, 6 and so on carry a summary, 3,334 in all; the other rows have no such
            // key.
            if (i % 3 == 0)
                row.insert("summary", words(random, list, 30));
            rows.append(row);
        }
        QCoro::waitFor(db->replaceAllNotes(kUser, rows, {}));
        const QList<Note> notes = QCoro::waitFor(readCachedNotes(*db, kUser));
        // A library that came back short would make the search look faster than it is, so it is
        // never timed.
        if (notes.size() != kNotes)
            throw std::runtime_error("the cache was not filled");
        corpus = DeviceSearchCorpus::build(notes);
    }
};

// Built on the first call, which comes from a benchmark, so the application object that the waits
// above need already exists. Both benchmarks call it before their timed loops, and whichever runs
// first fills the cache for both.
Library &library()
{
    static Library shared;
    return shared;
}

// One iteration types the whole list of texts, so the library's own time per iteration says
// nothing about a single keystroke; each is timed by hand and kept for the percentiles.
void typingOnDevice(benchmark::State &state)
{
    Library &lib = library();
    CacheDeviceSearchSource source(*lib.db, [] { return kUser; });
    const QStringList texts = bench::searchKeystrokes();
    std::vector<double> all;
    std::vector<double> longTerms;
    for (auto _ : state) {
        for (const QString &text : texts) {
            QElapsedTimer timer;
            timer.start();
            // Waiting runs the event loop until the matches are ready, so the time includes their
            // way back to this thread.
            const DeviceMatches matches = QCoro::waitFor(findDeviceMatches(source, lib.corpus, text));
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(matches.total);
            all.push_back(ms);
            // A trigram index can't look up a term shorter than three characters, so only these
            // keystrokes have a bare query to stand beside. Their times count in both lists.
            if (bench::allTermsLong(text))
                longTerms.push_back(ms);
        }
    }
    state.counters["p95_ms"] = bench::percentile95(all);
    state.counters["p95_long_ms"] = bench::percentile95(longTerms);
}

void bareTrigramMatch(benchmark::State &state)
{
    Library &lib = library();
    sqlite3 *db = nullptr;
    // A second, read-only connection to the file the library has already filled, so the query runs
    // on the same rows without the app's database layer.
    sqlite3_open_v2(lib.db->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    // Prepared once, outside the timing; a keystroke pays for binding, stepping and resetting
    // only.
    sqlite3_prepare_v2(db, "SELECT rowid FROM note_search WHERE note_search MATCH ?", -1, &stmt, nullptr);
    QStringList texts = bench::searchKeystrokes();
    // Leaves the same keystrokes that typingOnDevice gathers in longTerms, so the two percentiles
    // compare like with like.
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const QString &text) { return !bench::allTermsLong(text); }),
                texts.end());
    std::vector<double> times;
    for (auto _ : state) {
        for (const QString &text : texts) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray match = bench::trigramMatch(text);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as match lives only for this pass
            // of the loop.
            sqlite3_bind_text(stmt, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
            qint64 rows = 0;
            int step = SQLITE_ROW;
            // Fetches every matching row, so the time covers the full result and not just the
            // first hit.
            while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
                rows += sqlite3_column_int64(stmt, 0) > 0;
            if (step != SQLITE_DONE) {
                state.SkipWithError("the bare query failed");
                break;
            }
            // SQLite refuses a new binding on a statement that has been stepped and not reset, so
            // the next text depends on this.
            sqlite3_reset(stmt);
            benchmark::DoNotOptimize(rows);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    // The statement goes first: sqlite3_close fails with SQLITE_BUSY while one is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.counters["p95_ms"] = bench::percentile95(times);
}

} // namespace

// Three passes over the texts give three samples of each keystroke. Real time is used because part
// of the search runs off this thread, where its CPU time would be missed.
BENCHMARK(typingOnDevice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(bareTrigramMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // The cache's results come back through the event loop.
    QCoreApplication app(argc, argv);
    // The counters are looked up by the benchmark's function name and the counter's name, so
    // renaming either means changing it here too.
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        const std::optional<double> ours = times.counter("typingOnDevice", "p95_ms");
        const std::optional<double> oursLong = times.counter("typingOnDevice", "p95_long_ms");
        const std::optional<double> bare = times.counter("bareTrigramMatch", "p95_ms");
        // Judged by the fixed 16 ms alone. The bare figure covers only the texts with long terms,
        // while ours covers all of them.
        bench::reportGoal("Keystroke to device matches at 10,000 notes, 95th percentile, vs bare trigram MATCH",
                          ours, bare, "ms", bench::Goal::valueAtMost(16));
        // With a bare 95th percentile of 3 ms, for example, ours may be at most 6 ms.
        bench::reportRatioGoal("Keystroke to device matches, terms of 3+ characters, 95th percentile, vs bare "
                               "trigram MATCH of the same terms",
                               oursLong, bare, "ms", 2);
    });
}
