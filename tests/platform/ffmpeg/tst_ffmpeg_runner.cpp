/*
 * Checks how runs of FfmpegRunner end (completed, failed, timed out, cancelled or never started)
 * and what each leaves on disk. Some tests block in runHere; others take a job from createJob,
 * start it and turn the event loop until its signals arrive. To stop a run midway they use a tone
 * read at playing speed and first wait for progress, so that there is a work file to clean up. A
 * WorkFile request writes under a temporary name, and the target name appears only after success,
 * so a folder listing shows whether the cleanup worked.
 */
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <thread>

using namespace corvella;

namespace {

// A tone played at its own pace ("-re"), so the run lasts about as long as the tone and can be stopped midway.
FfmpegRequest slowTone(const QString &id, const QString &target, int seconds = 30)
{
    FfmpegRequest request;
    request.id = id;
    // "-re" is an input option and has to stand before "-i". No output format is given: FFmpeg
    // takes it from the extension, which the work file's name keeps.
    request.arguments = {QStringLiteral("-re"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), QStringLiteral("-c:a"),
                         QStringLiteral("aac")};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = target;
    return request;
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so a leftover under a dotted name would be noticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Waits until the job has shown progress, that is, FFmpeg has opened its output.
bool waitForProgress(FfmpegJob &job)
{
    bool progressed = false;
    QObject::connect(&job, &FfmpegJob::progressed, &job, [&progressed](double) { progressed = true; });
    // qWaitFor keeps the event loop turning so that the signals can arrive. A job that ends
    // without progress stops the wait early and gives false, as do ten seconds without either.
    return QTest::qWaitFor([&] { return progressed || job.isFinished(); }, 10000) && progressed;
}

// The check comes first because a job that has already finished will not send its signal again,
// and the loop would never quit. There is no time limit here; the job itself has to end.
FfmpegResult waitForEnd(FfmpegJob &job)
{
    if (!job.isFinished()) {
        QEventLoop loop;
        QObject::connect(&job, &FfmpegJob::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return job.result();
}

} // namespace

// Tests that write files each use a temporary folder of their own, so an empty listing can only
// mean that their run left nothing.
class TestFfmpegRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so the tests below can count on both
        // programs.
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void workPathPutsTmpBeforeTheExtension_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("work");
        // The extension stays last because FFmpeg picks the container from it; "b.m4a.tmp" would
        // tell it nothing.
        QTest::newRow("extension") << "/a/b.m4a" << "/a/b.tmp.m4a";
        // Only the last dot starts the extension, so "playback" stays part of the name.
        QTest::newRow("two dots") << "/a/b.playback.mp3" << "/a/b.playback.tmp.mp3";
        QTest::newRow("no extension") << "/a/b" << "/a/b.tmp";
        // The leading dot of a hidden file starts no extension, so the suffix goes at the end, as
        // for a name without a dot.
        QTest::newRow("hidden name") << "/a/.b" << "/a/.b.tmp";
    }
    void workPathPutsTmpBeforeTheExtension()
    {
        QFETCH(QString, target);
        QFETCH(QString, work);
        QCOMPARE(ffmpeg_files::workPath(target), work);
    }

    void aCompletedRunPublishesTheTargetAndProbes()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("tone.m4a"));
        FfmpegRequest request;
        request.id = QStringLiteral("tone");
        request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-c:a"),
                             QStringLiteral("aac")};
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = target;
        // No real position is negative, so -1 stands for no progress reported at all.
        double lastProgress = -1;
        // The empty second argument is the callback for standard output, which a run that writes a
        // file does not need.
        const FfmpegResult result = FfmpegRunner().runHere(request, {}, [&](double s) { lastProgress = s; });

        QVERIFY2(result.completed(), qPrintable(result.describe() + result.log));
        QCOMPARE(result.outputPath, target);
        // The sound has to be under the target name alone, with no second copy under the work
        // name.
        QVERIFY(!QFile::exists(ffmpeg_files::workPath(target)));
        // Progress counts seconds of sound, not a fraction: of the 2 seconds, more than 1.5 must
        // have been reported by the end.
        QVERIFY(lastProgress > 1.5);
        const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(target);
        QVERIFY(probe);
        QVERIFY(qAbs(*FfmpegRunner::durationSeconds(*probe) - 2.0) < 0.1);
    }

    void aFailedRunLeavesNoWorkFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.m4a"));
        FfmpegRequest request;
        // The file does not exist, but its name can be expressed, so FFmpeg does start and fails
        // by itself. That is why the outcome is Failed and not NotStarted.
        request.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(dir.filePath(QStringLiteral("missing.wav")))};
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = target;
        const FfmpegResult result = FfmpegRunner().runHere(request);
        QCOMPARE(result.outcome, FfmpegOutcome::Failed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void aTimedOutRunLeavesNoWorkFile()
    {
        QTemporaryDir dir;
        FfmpegRequest request = slowTone(QStringLiteral("slow"), dir.filePath(QStringLiteral("out.m4a")));
        // Far shorter than the 30 seconds the tone takes to play, so the run cannot complete
        // first.
        request.timeout = std::chrono::milliseconds(1500);
        const FfmpegResult result = FfmpegRunner().runHere(request);
        QCOMPARE(result.outcome, FfmpegOutcome::TimedOut);
        // An output path would tell the caller that there is a file to use.
        QVERIFY(result.outputPath.isEmpty());
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void cancelStopsTheNamedRunsOnly_data()
    {
        // The rows cover both ways to cancel, each from the thread that owns the jobs and from
        // another one.
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("fromAnotherThread");
        QTest::newRow("by id") << false << false;
        QTest::newRow("by id from another thread") << false << true;
        QTest::newRow("all") << true << false;
        QTest::newRow("all from another thread") << true << true;
    }
    void cancelStopsTheNamedRunsOnly()
    {
        QFETCH(bool, all);
        QFETCH(bool, fromAnotherThread);
        QTemporaryDir dir;
        // The folder and the runners are declared before the jobs and so destroyed after them.
        // Jobs still running at the end are stopped while their folder exists.
        FfmpegRunner runner;
        FfmpegRunner otherRunner;
        // GIVEN two runs of one runner under different ids, and one run of another runner
        auto doomed = runner.createJob(slowTone(QStringLiteral("doomed"), dir.filePath(QStringLiteral("a.m4a"))));
        auto kept = runner.createJob(slowTone(QStringLiteral("kept"), dir.filePath(QStringLiteral("b.m4a"))));
        // Has the id that gets cancelled, but belongs to another runner: a cancel that looked at
        // ids across runners would stop it too.
        auto other = otherRunner.createJob(slowTone(QStringLiteral("doomed"), dir.filePath(QStringLiteral("c.m4a"))));
        doomed->start();
        kept->start();
        other->start();
        // All three must be under way before the cancel. Otherwise the missing work files checked
        // below would prove nothing.
        QVERIFY(waitForProgress(*doomed));
        QVERIFY(waitForProgress(*kept));
        QVERIFY(waitForProgress(*other));

        // WHEN the runner cancels
        const auto cancel = [&] {
            if (all) {
                runner.cancelAll();
            } else {
                runner.cancel(QStringLiteral("doomed"));
            }
        };
        if (fromAnotherThread) {
            // The main thread waits in join and turns no event loop, so cancel has to return
            // without help from the thread that owns the jobs.
            std::thread(cancel).join();
        } else {
            cancel();
        }

        // THEN the cancelled runs end without a work file; the others go on
        QCOMPARE(waitForEnd(*doomed).outcome, FfmpegOutcome::Cancelled);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.tmp.m4a"))));
        if (all) {
            QCOMPARE(waitForEnd(*kept).outcome, FfmpegOutcome::Cancelled);
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("b.tmp.m4a"))));
        } else {
            // Gives a cancel that wrongly reached this job time to take effect before the check.
            QTest::qWait(200);
            QVERIFY(!kept->isFinished());
        }
        QVERIFY(!other->isFinished());
        // The target name must not appear either: a part of a tone is not a result.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.m4a"))));
    }

    void aRunInAWorkerThreadIsCancelledFromTheMainThread()
    {
        QTemporaryDir dir;
        FfmpegRunner runner;
        // Set during the worker's run and read by the main thread while that run goes on, so it
        // has to be atomic.
        std::atomic_bool progressed = false;
        // Needs no lock: the worker writes it, and the main thread reads it only after wait() has
        // seen the thread end.
        FfmpegResult result;
        // GIVEN a run that blocks a worker thread
        QThread *worker = QThread::create([&] {
            result = runner.runHere(slowTone(QStringLiteral("worker"), dir.filePath(QStringLiteral("w.m4a"))), {},
                                    [&](double) { progressed = true; });
        });
        worker->start();
        // Cancelling only after progress makes sure the run exists and is under way, so this is
        // not a cancel before the start.
        QVERIFY(QTest::qWaitFor([&] { return progressed.load(); }, 10000));

        // WHEN the main thread cancels it by id
        runner.cancel(QStringLiteral("worker"));

        // THEN the worker's run ends cancelled, without a work file
        QVERIFY(worker->wait(10000));
        // Allowed only after the wait has succeeded: destroying a QThread that is still running
        // ends the program.
        delete worker;
        QCOMPARE(result.outcome, FfmpegOutcome::Cancelled);
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void aJobCancelledBeforeItStartsNeverRuns()
    {
        QTemporaryDir dir;
        FfmpegRunner runner;
        // One second of tone, so that a run started by mistake would be over, its file in place,
        // within the wait below.
        auto job = runner.createJob(slowTone(QStringLiteral("early"), dir.filePath(QStringLiteral("e.m4a")), 1));
        job->cancel();
        // With no process to stop, the job is finished as soon as cancel returns, before any event
        // loop turns.
        QVERIFY(job->isFinished());
        // A finished job must ignore this and keep its Cancelled result.
        job->start();
        QCOMPARE(job->result().outcome, FfmpegOutcome::Cancelled);
        QTest::qWait(1500);
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void destroyingARunningJobRemovesItsWorkFile()
    {
        QTemporaryDir dir;
        // The runner is a temporary and is gone after this line, so the job has to run without it.
        auto job = FfmpegRunner().createJob(slowTone(QStringLiteral("dropped"), dir.filePath(QStringLiteral("d.m4a"))));
        job->start();
        QVERIFY(waitForProgress(*job));
        // Shows that there is something to remove; without this the empty listing below could pass
        // for the wrong reason.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("d.tmp.m4a"))));
        // No event loop turns before the listing, so the destructor itself has to stop FFmpeg and
        // delete the file.
        job.reset();
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void aFedJobEncodesWhatItIsGiven()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("fed.m4a"));
        FfmpegRequest request;
        request.id = QStringLiteral("fed");
        // Raw PCM has no header, so format, rate and channels must all be given before the input
        // they describe.
        request.arguments = {QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ar"),
                             QStringLiteral("16000"), QStringLiteral("-ac"), QStringLiteral("1"),
                             QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-c:a"),
                             QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("mp4")};
        request.output = FfmpegOutput::Direct;
        request.outputPath = target;
        request.feedsStandardInput = true;
        FfmpegRunner runner;
        auto job = runner.createJob(request);
        job->start();
        // Standard input carries the sound here, so the option that turns it off must be left out.
        QVERIFY(!job->commandArguments().contains(QStringLiteral("-nostdin")));
        // GIVEN three seconds of a 440 Hz tone written in blocks of 100 ms
        for (int block = 0; block < 30; ++block) {
            // 1600 samples at 16000 Hz are 100 ms, and at 2 bytes each make 3200 bytes. The memory
            // can start uninitialized because the loop sets every sample.
            QByteArray pcm(1600 * 2, Qt::Uninitialized);
            auto *samples = reinterpret_cast<qint16 *>(pcm.data());
            for (int i = 0; i < 1600; ++i) {
                // The sample number counts on across blocks (block 1 starts at 1600), so the wave
                // has no jump at the seams. The peak of 8000 fits well within 16 bits.
                samples[i] = qint16(8000 * std::sin(2 * M_PI * 440 * (block * 1600 + i) / 16000.0));
            }
            job->writeInput(pcm);
        }
        // WHEN the input closes
        job->closeInput();
        job->writeInput(QByteArray(3200, 0)); // dropped: the input is closed

        // THEN the encoder completes the file, three seconds long
        const FfmpegResult result = waitForEnd(*job);
        QVERIFY2(result.completed(), qPrintable(result.describe() + result.log));
        QCOMPARE(result.outputPath, target);
        const std::optional<QJsonObject> probe = runner.probeHere(target);
        QVERIFY(probe);
        // Thirty blocks of 0.1 s make 3.0 s. Had the block after closeInput been taken, the length
        // would be about 3.1 and outside the tolerance.
        QVERIFY(qAbs(*FfmpegRunner::durationSeconds(*probe) - 3.0) < 0.1);
    }

    void aProgramThatCannotStartReportsNotStarted()
    {
        QTemporaryDir dir;
        // Both paths lie in a new, empty folder, so neither program can exist, whatever is
        // installed on the machine.
        FfmpegRunner runner(FfmpegRunner::Programs{dir.filePath(QStringLiteral("no-ffmpeg")),
                                                   dir.filePath(QStringLiteral("no-ffprobe"))});
        QVERIFY(!runner.isAvailable());
        const FfmpegResult result = runner.runHere(slowTone(QStringLiteral("missing"), dir.filePath(QStringLiteral("m.m4a")), 1));
        // A missing program has an outcome of its own, so callers can tell it from an FFmpeg that
        // ran and failed.
        QCOMPARE(result.outcome, FfmpegOutcome::NotStarted);
        QCOMPARE(filesIn(dir.path()), QStringList());
        QVERIFY(!runner.probeHere(dir.filePath(QStringLiteral("m.m4a"))));
    }
};

QTEST_GUILESS_MAIN(TestFfmpegRunner)
#include "tst_ffmpeg_runner.moc"
