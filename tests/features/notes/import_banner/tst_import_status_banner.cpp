/*
 * Tests the state behind the banner of a note that is still being transcribed: its time estimate,
 * headline, steps, re-reading of the job row and cancelling. The estimate and headline are plain
 * functions and are called directly. The other tests fill a Banner's Jobs and FakeImport, call
 * open to build and start the state, then drive it with tick, cancel or cancelJob. The state
 * reaches the job table through JobsCalls, which writes every call back into Jobs, where the test
 * reads it. Time comes from Jobs::now, so a test sets the elapsed time itself.
 */
#include "await_task.h"
#include "core/app_listeners/upload_services.h"
#include "coro/next_emission.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/import_banner/import_banner_estimate.h"
#include "features/notes/import_banner/import_status_banner_state.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// Holds a step of a fake until the test opens it.
class BannerGate : public QObject
{
    Q_OBJECT
signals:
    // nextEmission waits for this signal inside JobsCalls::cancelJob. Qt does not keep a signal
    // for a later listener, so emit it after the cancel has begun to wait.
    void opened();
};

// Serves both as the note's creation time and as the default of Jobs::now, so elapsed time is zero
// until a test moves now.
const QDateTime kCreated = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

// The defaults give a 100 s simple note still in processing, for which the estimate expects 50 s.
// The id n1 is what a live import's noteId must equal to count as this note's.
Note processingNote(std::optional<double> duration = 100, QString mode = QStringLiteral("simple"),
                    QString status = QStringLiteral("processing"))
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u1");
    fields.transcriptionStatus = status;
    fields.transcriptionMode = mode;
    fields.audioDurationSeconds = duration;
    // Timestamp counts microseconds and QDateTime gives milliseconds, hence the factor of 1000.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(kCreated.toMSecsSinceEpoch() * 1000);
    fields.updatedAt = fields.createdAt;
    return Note(std::move(fields));
}

class FakeImport : public AudioImportNotifier
{
public:
    int cancels = 0;
    QCoro::Task<void> loadFromSharedFile(QString) override { co_return; }
    // Counted apart from Jobs::cancelled, so a test can tell whether a cancel went to this app's
    // import or to the job table.
    void cancelImport() override { ++cancels; }
    void set(AudioImportState state) { setState(std::move(state)); }
};

// The server's job table and the app's notes as the banner sees them.
struct Jobs
{
    // Empty means the note has no job.
    std::optional<TranscriptionJobRow> newest;
    int reads = 0;
    QStringList cancelled;
    bool cancelFails = false;
    int refreshes = 0;
    QStringList errors;
    // Read through a lambda at the time of each call, so a change takes effect without rebuilding
    // the services.
    QDateTime now = kCreated;
    // When set, a cancel waits until it is opened.
    BannerGate *gate = nullptr;

    // Defined further down because it creates a JobsCalls, which is declared after this struct.
    ImportBannerServices services(FakeImport *import);
};

// The job table and the notes of the Jobs above; every call is written down there.
class JobsCalls final : public ImportBannerCalls
{
public:
    explicit JobsCalls(Jobs &jobs)
        : m_jobs(jobs)
    {
    }

    // Returns a copy of the row as it is now; a test that changes newest afterwards sees the
    // change once the state reads again.
    QCoro::Task<std::optional<TranscriptionJobRow>> newestJob(QString) override
    {
        ++m_jobs.reads;
        co_return std::optional<TranscriptionJobRow>(m_jobs.newest);
    }
    // The order matters: wait at the gate, then fail, then record. A failed cancel therefore never
    // appears in cancelled. The id is taken by value so that it lives in the coroutine and
    // survives the wait.
    QCoro::Task<> cancelJob(QString id) override
    {
        if (m_jobs.gate) {
            auto opened = nextEmission(m_jobs.gate, &BannerGate::opened);
            co_await opened;
        }
        // Thrown inside a coroutine, so it reaches the caller when the task is awaited. The text
        // is a raw one that must not be shown to the user.
        if (m_jobs.cancelFails)
            throw std::runtime_error("Failed to fetch");
        m_jobs.cancelled.append(id);
    }
    QCoro::Task<> refreshNotes() override
    {
        ++m_jobs.refreshes;
        co_return;
    }
    // Keeps the message and ignores the item, so no window is needed.
    void showError(QQuickItem *, QString message) override { m_jobs.errors.append(message); }

private:
    // A reference, not a copy: the Jobs must outlive every service made from it.
    Jobs &m_jobs;
};

// Both the calls object and the now lambda refer back to this Jobs, so it must not be moved or
// destroyed while the services are in use.
ImportBannerServices Jobs::services(FakeImport *import)
{
    ImportBannerServices s;
    s.calls = std::make_shared<JobsCalls>(*this);
    s.import = import;
    s.now = [this] { return now; };
    return s;
}

// Leaving out done and total keeps the counts empty, as for a job that has not reported any parts.
TranscriptionJobRow row(QString id, QString status, std::optional<int> done = {}, std::optional<int> total = {})
{
    TranscriptionJobRow job;
    job.id = id;
    job.status = status;
    job.completedChunks = done;
    job.totalChunks = total;
    return job;
}

struct Banner
{
    Jobs jobs;
    FakeImport import;
    NoteDetailScreenState page;
    // Declared last so that it is destroyed first: it holds pointers to the page and the import
    // and refers to the jobs.
    std::unique_ptr<ImportStatusBannerState> state;

    // Set up the jobs, the clock and the import before calling this, because start reads the
    // newest row. The note and page are set before start for the same reason, and processing
    // events lets that first read finish before the test looks at the state.
    ImportStatusBannerState &open(const Note &note)
    {
        state = std::make_unique<ImportStatusBannerState>(jobs.services(&import));
        state->setNote(note);
        state->setPage(&page);
        state->start();
        QCoreApplication::processEvents();
        return *state;
    }
};

} // namespace

class TestImportStatusBanner : public QObject
{
    Q_OBJECT

private slots:
    // 100 s of audio is expected to take 50 s, so the label counts down from 50. At 19 s there are
    // 31 s left and a number is shown; at 20 s there are 30 left and it turns to "Almost done…",
    // where it stays however late the job is. For 600 s, 200 s are expected, and 3.3 minutes are
    // rounded up to 4.
    void theColdEstimate_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("label");
        QTest::newRow("100 s at once") << 100.0 << 0.0 << "~50s remaining";
        QTest::newRow("100 s after 10 s") << 100.0 << 10.0 << "~40s remaining";
        QTest::newRow("100 s after 19 s") << 100.0 << 19.0 << "~31s remaining";
        QTest::newRow("100 s after 20 s") << 100.0 << 20.0 << "Almost done…";
        QTest::newRow("100 s long after") << 100.0 << 5000.0 << "Almost done…";
        QTest::newRow("600 s at once") << 600.0 << 0.0 << "~4 min remaining";
        QTest::newRow("a short clip takes 15 s") << 1.0 << 0.0 << "Almost done…";
    }
    void theColdEstimate()
    {
        QFETCH(double, duration);
        QFETCH(double, elapsed);
        QFETCH(QString, label);
        // Zero of zero parts means no part counts are known, so time alone moves the bar.
        const BannerEstimate estimate = import_banner::coldEstimate(duration, elapsed, 0, 0);
        QCOMPARE(estimate.label, std::optional<QString>(label));
        QVERIFY(estimate.fraction && *estimate.fraction >= 0 && *estimate.fraction <= 0.95);
    }

    // The values fit 20 s plus 0.3 s per second of audio, with a floor of 15 s: 600 gives 20 + 180
    // = 200, 0.5 gives 20.15 and is returned as 20, and −100 gives −10, which is raised to 15.
    void theExpectedTime()
    {
        QCOMPARE(import_banner::expectedSeconds(100), 50);
        QCOMPARE(import_banner::expectedSeconds(600), 200);
        QCOMPARE(import_banner::expectedSeconds(0.5), 20);
        QCOMPARE(import_banner::expectedSeconds(-100), 15);
    }

    void theBarFollowsThePartsDoneButNeverPasses95()
    {
        // One second into an expected 200 s, time alone would leave the bar near zero. Three of
        // eight parts lift it to at least 0.375 × 0.95 = 0.356; the 1e-9 allows for floating-point
        // rounding.
        const BannerEstimate early = import_banner::coldEstimate(600, 1, 3, 8);
        QVERIFY(*early.fraction >= 3.0 / 8 * 0.95 - 1e-9);
        const BannerEstimate late = import_banner::coldEstimate(100, 1e6, 8, 8);
        QVERIFY(*late.fraction <= 0.95);
        // With the duration unknown or zero there is no bar at all, even though part counts are
        // given.
        QVERIFY(!import_banner::coldEstimate(std::nullopt, 10, 3, 8).fraction);
        QVERIFY(!import_banner::coldEstimate(0.0, 10, 3, 8).fraction);
    }

    // Refining takes precedence over the part counts, and the note's mode then picks the wording.
    // A single part gets no numbering, and a done count above the total is held at the total, so 9
    // of 8 reads as 8 of 8.
    void theHeadline_data()
    {
        QTest::addColumn<bool>("refining");
        QTest::addColumn<bool>("summaryMode");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("headline");
        QTest::newRow("one part") << false << false << 0 << 1 << "Transcribing...";
        QTest::newRow("3 of 8") << false << false << 3 << 8 << "Part 3 of 8";
        QTest::newRow("more done than parts") << false << false << 9 << 8 << "Part 8 of 8";
        QTest::newRow("refining a summary") << true << true << 3 << 8 << "Summarizing…";
        QTest::newRow("refining a simple note") << true << false << 3 << 8 << "Polishing your note...";
    }
    void theHeadline()
    {
        QFETCH(bool, refining);
        QFETCH(bool, summaryMode);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, headline);
        QCOMPARE(import_banner::headline(refining, summaryMode, done, total), headline);
    }

    void aColdJobShowsItsPartsAndTicks()
    {
        // GIVEN a processing note whose newest job has 3 of 8 parts done
        Banner banner;
        banner.jobs.newest = row("j1", "transcribing", 3, 8);
        // Ten seconds after creation, of the 50 s expected for 100 s of audio, leaves the 40 s
        // checked below.
        banner.jobs.now = kCreated.addSecs(10);
        ImportStatusBannerState &state = banner.open(processingNote());

        // THEN it was read once at start and shows the parts
        QCOMPARE(banner.jobs.reads, 1);
        QCOMPARE(state.headline(), QStringLiteral("Part 3 of 8"));
        QCOMPARE(state.currentStep(), 1);
        QVERIFY(*state.fraction() >= 3.0 / 8 * 0.95 - 1e-9);
        QCOMPARE(state.remaining(), QStringLiteral("~40s remaining"));

        // WHEN ten seconds pass THEN the row is read again
        for (int i = 0; i < 9; ++i)
            state.tick();
        QCOMPARE(banner.jobs.reads, 1);
        // Changed between the ninth and tenth tick: the tenth triggers the second read, which must
        // bring in the new status.
        banner.jobs.newest = row("j1", "refining", 8, 8);
        state.tick();
        // Lets the read started by the tick finish and reach the state.
        QCoreApplication::processEvents();
        QCOMPARE(banner.jobs.reads, 2);

        // AND refining shows the third step without a bar or a time
        QVERIFY(state.refining());
        QCOMPARE(state.currentStep(), 2);
        QVERIFY(!state.fraction());
        QVERIFY(state.remaining().isEmpty());
        QCOMPARE(state.headline(), QStringLiteral("Polishing your note..."));
        QCOMPARE(state.steps().last(), QStringLiteral("Refine"));
    }

    void aSummaryNoteEndsInTheSummaryStep()
    {
        Banner banner;
        banner.jobs.newest = row("j1", "refining");
        ImportStatusBannerState &state = banner.open(processingNote(100, QStringLiteral("summary")));
        QCOMPARE(state.steps().last(), QStringLiteral("Summary"));
        QCOMPARE(state.headline(), QStringLiteral("Summarizing…"));
    }

    // For a note still processing, 20 ticks would bring two more reads, at the tenth and the
    // twentieth. Here the ticks are not even counted, and the one read comes from opening the
    // banner.
    void aFailedNoteNeitherTicksNorReads()
    {
        Banner banner;
        ImportStatusBannerState &state = banner.open(processingNote(100, QStringLiteral("simple"), QStringLiteral("failed")));
        for (int i = 0; i < 20; ++i)
            state.tick();
        QCOMPARE(state.tickCount(), 0);
        QCOMPARE(banner.jobs.reads, 1);
        QVERIFY(state.failed());
        QVERIFY(!state.fraction());
    }

    void theLiveImportOfThisNoteWins()
    {
        // GIVEN this app's own import of the note, further on than the row
        Banner banner;
        // The row is given a different count from the import's 5 of 8, so the headline shows which
        // source was used.
        banner.jobs.newest = row("j1", "transcribing", 1, 8);
        AudioImportState live;
        live.noteId = QStringLiteral("n1");
        live.jobId = QStringLiteral("j-own");
        live.startedAt = kCreated;
        live.jobStatus = QStringLiteral("transcribing");
        live.completedChunks = 5;
        live.totalChunks = 8;
        banner.import.set(live);
        ImportStatusBannerState &state = banner.open(processingNote());
        QCOMPARE(state.headline(), QStringLiteral("Part 5 of 8"));

        // WHEN the import belongs to another note THEN the row counts
        live.noteId = QStringLiteral("other");
        // Set while the banner is open, with no tick or event processing before the check: the row
        // read at the start must already be at hand to fall back on.
        banner.import.set(live);
        QCOMPARE(state.headline(), QStringLiteral("Part 1 of 8"));
    }

    // The table holds j-other in both rows. With an own import the cancel must go through the
    // notifier and leave j-other alone; without one, j-other is cancelled in the table. Either way
    // the notes are refreshed once.
    void cancelLeavesThePageThenCancelsTheRightJob_data()
    {
        QTest::addColumn<bool>("ownImport");
        QTest::newRow("this app's import") << true;
        QTest::newRow("a job started elsewhere") << false;
    }
    void cancelLeavesThePageThenCancelsTheRightJob()
    {
        QFETCH(bool, ownImport);
        Banner banner;
        banner.jobs.newest = row("j-other", "transcribing");
        if (ownImport) {
            AudioImportState live;
            live.noteId = QStringLiteral("n1");
            live.jobId = QStringLiteral("j-own");
            live.startedAt = kCreated;
            banner.import.set(live);
        }
        ImportStatusBannerState &state = banner.open(processingNote());
        QSignalSpy left(&banner.page, &NoteDetailScreenState::leaveRequested);

        awaitTask(state.cancelJob());

        QCOMPARE(left.size(), 1);
        QCOMPARE(banner.import.cancels, ownImport ? 1 : 0);
        QCOMPARE(banner.jobs.cancelled, ownImport ? QStringList() : QStringList{"j-other"});
        QCOMPARE(banner.jobs.refreshes, 1);
        // The page has been left: the buttons stay disabled.
        QVERIFY(state.cancelling());
    }

    // The closed gate holds the first cancel in flight while the second tap arrives. One leave
    // request and one cancelled id show that the second tap did nothing.
    void aDoubleTapStartsOneCancel()
    {
        Banner banner;
        banner.jobs.newest = row("j1", "transcribing");
        BannerGate gate;
        banner.jobs.gate = &gate;
        ImportStatusBannerState &state = banner.open(processingNote());
        QSignalSpy left(&banner.page, &NoteDetailScreenState::leaveRequested);

        state.cancel();
        state.cancel();
        emit gate.opened();
        QCoreApplication::processEvents();

        QCOMPARE(left.size(), 1);
        QCOMPARE(banner.jobs.cancelled, QStringList{"j1"});
    }

    void aFailedCancelTellsTheUserAndEnablesTheButtons()
    {
        Banner banner;
        banner.jobs.newest = row("j1", "transcribing");
        banner.jobs.cancelFails = true;
        ImportStatusBannerState &state = banner.open(processingNote());

        awaitTask(state.cancelJob());

        QCOMPARE(banner.jobs.errors.size(), 1);
        // Some text must be shown, but not the raw exception text. The buttons are enabled again
        // so that the user can retry, and the notes are not refreshed because nothing was
        // cancelled.
        QVERIFY(!banner.jobs.errors.first().isEmpty());
        QVERIFY(!banner.jobs.errors.first().contains(QStringLiteral("Failed to fetch")));
        QVERIFY(!state.cancelling());
        QCOMPARE(banner.jobs.refreshes, 0);
    }

    // With no row and no live import there is nothing to cancel, yet the refresh still runs so
    // that the list can catch up.
    void noJobMeansOnlyARefresh()
    {
        Banner banner;
        ImportStatusBannerState &state = banner.open(processingNote());
        awaitTask(state.cancelJob());
        QVERIFY(banner.jobs.cancelled.isEmpty());
        QCOMPARE(banner.import.cancels, 0);
        QCOMPARE(banner.jobs.refreshes, 1);
    }
};

QTEST_MAIN(TestImportStatusBanner)
#include "tst_import_status_banner.moc"
