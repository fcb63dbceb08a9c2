/*
 * Drives the audio import over a FakeServer and checks both the state it shows and what it leaves
 * on the server. The run tests set the server's answers, put a chosen file into the import with
 * setState, and await startImport, which returns once the run has ended or its job is being
 * followed. From there a followed job is moved on by channel signals, a poll, a retry or a cancel,
 * and pending events are processed where work may still be queued. The rules for paths, keys,
 * recovery and time estimates are checked by tables, without a server.
 */
#include "await_task.h"
#include "import_run_fakes.h"

#include "core/models/import_eta.h"
#include "domain/imports/run/import_run_rules.h"
#include "optional_value_metatypes.h"

#include <QTest>

// Declared before the first table that holds it: an optimised build instantiates the type's metatype there.

using namespace corvella;
using namespace corvella::test;

namespace {

constexpr qint64 kMebibyte = 1024 * 1024;

// Leaves a count out when none is given, because a missing count and a zero are separate cases for
// recoveryContext(). The note id is there for every status, so a completed row has its note.
QJsonObject row(const QString &id, const QString &status, std::optional<int> done = {}, std::optional<int> total = {})
{
    QJsonObject r{{"id", id}, {"status", status}, {"note_id", "note-x"}};
    if (done)
        r.insert(QStringLiteral("completed_chunks"), *done);
    if (total)
        r.insert(QStringLiteral("total_chunks"), *total);
    return r;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once for each row.
class TestAudioImportRun : public QObject
{
    Q_OBJECT

private slots:
    void namesAndPaths_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<QString>("path");
        // Each sign that is not kept becomes one underscore: the accented letter, the space and
        // the plus are replaced, while letters, digits and the dot stay.
        QTest::newRow("accents and signs") << QStringLiteral("Réunion 1+2.m4a") << false
                                           << QStringLiteral("u1/imports/1700/R_union_1_2.m4a");
        // The ending is replaced and not added to, so name.wav becomes name.mp3.
        QTest::newRow("smaller copy") << QStringLiteral("name.wav") << true << QStringLiteral("u1/imports/1700/name.mp3");
        // With nothing before the dot there is no ending to replace, so .mp3 is added to the whole
        // name.
        QTest::newRow("leading dot keeps its name") << QStringLiteral(".wav") << true
                                                    << QStringLiteral("u1/imports/1700/.wav.mp3");
        // Two dots alone would mean the parent folder, so the whole name gives way to an
        // underscore.
        QTest::newRow("a folder step") << QStringLiteral("..") << false << QStringLiteral("u1/imports/1700/_");
        // The dots may stay here, because the slashes become underscores and the name is then a
        // single part of the path.
        QTest::newRow("slashes cannot climb") << QStringLiteral("../../x.wav") << false
                                              << QStringLiteral("u1/imports/1700/.._.._x.wav");
        // An empty name still gets a last part, so the path does not end in a slash.
        QTest::newRow("nothing left") << QString() << false << QStringLiteral("u1/imports/1700/_");
    }
    void namesAndPaths()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, shrunk);
        QFETCH(QString, path);
        // The copy's name is worked out first and cleaned by storagePath() afterwards, the same
        // order for every row.
        const QString upload = shrunk ? import_run::shrunkUploadName(fileName) : fileName;
        QCOMPARE(import_run::storagePath(QStringLiteral("u1"), 1700, upload), path);
    }

    void idempotencyKeyIsStable()
    {
        // The key joins user, name, size and the length rounded to whole seconds, here 599.6 to
        // 600. A colon in the name is kept as it is. No time goes in, so sending the same file
        // again gives the same key.
        QCOMPARE(import_run::idempotencyKey(QStringLiteral("u1"), QStringLiteral("a:b.wav"), 5000, 599.6),
                 QStringLiteral("import:u1:a:b.wav:5000:600"));
        // The task id is built from the time stamp, unlike the key, so it differs between attempts
        // made at different times.
        QCOMPARE(import_run::uploadTaskId(1700), QStringLiteral("import_1700"));
    }

    void thresholds_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("inlineSent");
        QTest::addColumn<bool>("validated");
        // 5 x 1,048,576 is 5,242,880 bytes, and the limit itself still goes inline.
        QTest::newRow("5 MiB is inline") << qint64(5'242'880) << true << true;
        QTest::newRow("one byte more uploads") << qint64(5'242'881) << false << true;
        // 12 x 1,048,576 is 12,582,912 bytes, the largest size that is still validated; one byte
        // more skips the check.
        QTest::newRow("12 MiB is checked") << qint64(12'582'912) << false << true;
        QTest::newRow("one byte more is not") << qint64(12'582'913) << false << false;
    }
    void thresholds()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, inlineSent);
        QFETCH(bool, validated);
        FakeServer server;
        // No settings are given, so both limits are tested at their defaults.
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), bytes, 60));

        awaitTask(import.startImport(QStringLiteral("en"), std::nullopt));

        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().audioBase64.has_value(), inlineSent);
        // Compared with the same flag as the inline body, so a file must go one way and not both.
        QCOMPARE(server.uploads.isEmpty(), inlineSent);
        QCOMPARE(server.validated.isEmpty(), !validated);
        // The server answers with a finished note by default, so the run ends without following a
        // job.
        QCOMPARE(import.state().step, AudioImportStep::completed);
        QVERIFY(!import.isBusy());
        QVERIFY(!server.awake());
    }

    void smallerCopyStillTakesTheUploadWay()
    {
        FakeServer server;
        server.configTexts = {{"import_shrink_enabled", "true"}};
        // At 1 MiB the copy would fit the inline limit of 5 MiB, which makes the expected upload a
        // rule of its own.
        server.shrunkCopy = server.makeFile(QStringLiteral("small.mp3"), kMebibyte);
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("long.wav"), 40 * kMebibyte, 1200));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(server.uploads.size(), 1);
        // The stored name comes from the chosen file, long.wav, with its new ending, and not from
        // the copy's own name, small.mp3.
        QVERIFY(server.uploads.first().endsWith(QStringLiteral("/long.mp3")));
        QCOMPARE(server.requests.first().mimeType, QStringLiteral("audio/mpeg"));
        // The key uses the name and size of the chosen file, 40 x 1,048,576 = 41,943,040 bytes, so
        // it does not depend on how small the copy turned out.
        QCOMPARE(server.requests.first().idempotencyKey, QStringLiteral("import:u1:long.wav:%1:1200").arg(40 * kMebibyte));
        QVERIFY2(!QFile::exists(*server.shrunkCopy), "the smaller copy is deleted when the run returns");
    }

    void overTheCeilingAfterShrinkingIsRefusedBeforeUpload()
    {
        FakeServer server;
        server.configTexts = {{"import_shrink_enabled", "true"}, {"audio_import_max_mb", "50"}};
        // The source has 60 MiB and the copy 51, so shrinking helps but stays above the ceiling of
        // 50.
        server.shrunkCopy = server.makeFile(QStringLiteral("still-big.mp3"), 51 * kMebibyte);
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("long.wav"), 60 * kMebibyte, 1200));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.state().step, AudioImportStep::error);
        // The message gives the size of the copy, the file that would have been sent, and not the
        // 60 MB of the source.
        QVERIFY(import.state().errorMessage->contains(QStringLiteral("51 MB")));
        // The size must be checked before the upload, or an object would be left on the server.
        QVERIFY(server.uploads.isEmpty());
        QVERIFY(server.requests.isEmpty());
        QVERIFY(!server.awake());
        QVERIFY(!import.isBusy());
    }

    void goneOrEmptyFileEndsInError_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<qint64>("bytes");
        // The two deleted rows have sizes on either side of the inline limit, so a missing file is
        // met on both ways of sending.
        QTest::newRow("deleted, small") << true << qint64(1000);
        QTest::newRow("deleted, large") << true << qint64(20 * kMebibyte);
        // This file exists but has no bytes, and must be refused like a missing one.
        QTest::newRow("emptied") << false << qint64(0);
    }
    void goneOrEmptyFileEndsInError()
    {
        QFETCH(bool, deleted);
        QFETCH(qint64, bytes);
        FakeServer server;
        RunImport import(server.dependencies());
        AudioImportState state = server.chosen(QStringLiteral("gone.wav"), bytes, 60);
        // Removed after the state was built, so the import still holds a path and a size that no
        // longer match the disk.
        if (deleted)
            QFile::remove(*state.filePath);
        import.setState(state);

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.state().step, AudioImportStep::error);
        QVERIFY(!import.isBusy());
        QVERIFY(server.objects.isEmpty());
        QVERIFY(server.requests.isEmpty());
        QVERIFY(!server.awake());
        // The state still counts as one that can be retried, although the file could not be read
        // this time.
        QVERIFY(import.canRetryImport());
    }

    void signedOutEndsAtOnce()
    {
        FakeServer server;
        // Signed out before the start, so the run fails on the missing user and not on the file,
        // which is sound.
        server.user.reset();
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("a.wav"), 1000, 20));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.state().step, AudioImportStep::error);
        QCOMPARE(import.state().errorMessage, QStringLiteral("Session expired. Please log in again."));
        // Holds both for a lock that was released and for one that was never taken.
        QVERIFY(!server.awake());
        QVERIFY(!import.isBusy());
    }

    void doesNothingWithoutAReadyFile_data()
    {
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<double>("seconds");
        // A start is accepted from the idle step alone, so a second start cannot run beside a
        // first.
        QTest::newRow("not idle") << AudioImportStep::processing << 20.0;
        // A length of zero means the file has not been measured, and the start is refused without
        // an error.
        QTest::newRow("no length") << AudioImportStep::idle << 0.0;
    }
    void doesNothingWithoutAReadyFile()
    {
        QFETCH(AudioImportStep, step);
        QFETCH(double, seconds);
        FakeServer server;
        RunImport import(server.dependencies());
        AudioImportState state = server.chosen(QStringLiteral("a.wav"), 1000, seconds);
        state.step = step;
        import.setState(state);

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QVERIFY(server.requests.isEmpty());
        // Stricter than !awake(): the lock must not have been switched at all, not even on and off
        // again.
        QVERIFY(server.wakeLock.isEmpty());
    }

    // Cancelling at each wait leaves nothing behind: no object, no running job, no note; the computer may sleep.
    void cancelAtEveryWait_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("answer");
        QTest::newRow("validate") << QStringLiteral("validate") << qint64(1000) << QStringLiteral("completed");
        QTest::newRow("probe") << QStringLiteral("probe") << qint64(1000) << QStringLiteral("completed");
        // 40 MiB is large enough for the run to try a smaller copy once shrinking is enabled.
        QTest::newRow("shrink") << QStringLiteral("shrink") << qint64(40 * kMebibyte) << QStringLiteral("job");
        QTest::newRow("upload") << QStringLiteral("upload") << qint64(20 * kMebibyte) << QStringLiteral("job");
        // With a running job the server holds three things to undo: the object, the job and the
        // note.
        QTest::newRow("storage request, job") << QStringLiteral("submit-storage") << qint64(20 * kMebibyte) << QStringLiteral("job");
        // A finished job has nothing left to cancel, so here the note itself has to be deleted.
        QTest::newRow("storage request, done") << QStringLiteral("submit-storage") << qint64(20 * kMebibyte)
                                               << QStringLiteral("completed");
        QTest::newRow("inline request, done") << QStringLiteral("submit-inline") << qint64(1000) << QStringLiteral("completed");
        QTest::newRow("inline request, job") << QStringLiteral("submit-inline") << qint64(1000) << QStringLiteral("job");
    }
    void cancelAtEveryWait()
    {
        QFETCH(QString, point);
        QFETCH(qint64, bytes);
        QFETCH(QString, answer);
        FakeServer server;
        server.configTexts = {{"import_shrink_enabled", "true"}};
        server.shrunkCopy = server.makeFile(QStringLiteral("small.mp3"), kMebibyte);
        server.answer = answer;
        // One point is held in each row; the other waits let the run through.
        server.holds.held = {point};
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), bytes, 1200));

        // The coroutine runs at once up to its first real wait, so the held point is already
        // reached when startImport returns.
        auto running = import.startImport(std::nullopt, std::nullopt);
        QCOMPARE(server.holds.reached, point);
        QVERIFY(server.awake());
        import.cancelImport();
        // Cancelling clears the state at once, while the run is still suspended at its held point.
        QCOMPARE(import.state(), AudioImportState());
        QVERIFY(!server.awake());
        // Released after the cancel, so the run wakes up in an import that has already been reset
        // and must clean up what its wait brought.
        server.holds.releaseAll();
        // The run has to finish inside this test, because it uses the server, which is destroyed
        // at the end.
        awaitTask(std::move(running));
        // Lets clean-up that was queued and not awaited by the run finish before the server is
        // read.
        QCoreApplication::processEvents();

        QVERIFY2(server.objects.isEmpty(), qPrintable(QStringList(server.objects.values()).join(u',')));
        QVERIFY(server.runningJobs().isEmpty());
        QVERIFY(server.notes.isEmpty());
        // Checked a second time, because the resumed run must not write its late result into the
        // cleared state.
        QCOMPARE(import.state(), AudioImportState());
        QVERIFY(!server.awake());
        QVERIFY(!import.isBusy());
        QVERIFY(import.followedJobId().isEmpty());
    }

    void cancelWhileFollowingCancelsTheJob()
    {
        FakeServer server;
        // The server answers with a running job, so startImport returns while the import is still
        // processing.
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
        awaitTask(import.startImport(std::nullopt, std::nullopt));
        QCOMPARE(import.state().step, AudioImportStep::processing);
        QCOMPARE(server.channel->following, QStringLiteral("job-1"));
        // The computer stays awake beyond the run itself, for as long as the job is followed.
        QVERIFY(server.awake());

        import.cancelImport();
        // The request to cancel the job may still be under way when cancelImport() returns, so
        // events are processed before the checks.
        QCoreApplication::processEvents();

        QCOMPARE(server.cancelledJobs, QStringList{QStringLiteral("job-1")});
        QVERIFY(server.channel->following.isEmpty());
        QVERIFY(!server.awake());
    }

    void replyWithoutJobOrNote_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<QString>("message");
        // A text from the server is shown as it came.
        QTest::newRow("error text") << QJsonObject{{"error", "No speech"}} << AudioImportStep::error << QStringLiteral("No speech");
        // Without a text, the general message is used.
        QTest::newRow("nothing") << QJsonObject() << AudioImportStep::error << QStringLiteral("Transcription failed");
        // The status alone is not enough: with neither a note nor a job there is nothing to show
        // or to follow.
        QTest::newRow("completed without note") << QJsonObject{{"status", "completed"}} << AudioImportStep::error
                                                << QStringLiteral("Transcription failed");
        // The job id gives the import something to follow, so it goes on processing and waits for
        // the note to turn up there.
        QTest::newRow("completed without note, with job") << QJsonObject{{"status", "completed"}, {"jobId", "j9"}}
                                                          << AudioImportStep::processing << QString();
    }
    void replyWithoutJobOrNote()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(AudioImportStep, step);
        QFETCH(QString, message);
        FakeServer server;
        server.fixedReply = reply;
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("a.wav"), 1000, 20));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.state().step, step);
        // An empty text in the table means that the message is not checked for that row.
        if (!message.isEmpty())
            QCOMPARE(import.state().errorMessage, message);
        // The computer is kept awake exactly in the row where a job is being followed.
        QCOMPARE(server.awake(), step == AudioImportStep::processing);
    }

    // A gateway time-out leaves the job's fate open: the object stays while the job that reads it is followed.
    void timeoutLooksForTheJob_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<bool>("objectKept");
        QTest::addColumn<bool>("awake");
        // The finished job turns the time-out into a success, so nothing is reported.
        QTest::newRow("completed") << QStringLiteral("completed") << AudioImportStep::completed << true << false;
        // The user sees an error, but the job still needs the object, so the object stays and the
        // job is followed in the background.
        QTest::newRow("running") << QStringLiteral("transcribing") << AudioImportStep::error << true << true;
        // No job will read the object, so it is removed.
        QTest::newRow("none") << QString() << AudioImportStep::error << false << false;
    }
    void timeoutLooksForTheJob()
    {
        QFETCH(QString, found);
        QFETCH(AudioImportStep, step);
        QFETCH(bool, objectKept);
        QFETCH(bool, awake);
        FakeServer server;
        server.answer = QStringLiteral("job");
        // The fake throws this after storing job-1, so the server has a job that the import has
        // not heard of.
        server.transcribeThrows = std::make_exception_ptr(FunctionError(FunctionError::Kind::function, 504, QVariant(), std::nullopt));
        // The search answers from orphan alone. Left unset, it finds nothing, although job-1 is
        // stored in jobs.
        if (!found.isEmpty())
            server.orphan = row(QStringLiteral("job-1"), found);
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));

        awaitTask(import.startImport(std::nullopt, std::nullopt));
        QCoreApplication::processEvents();

        QCOMPARE(server.searches.size(), 1);
        // The window opens five minutes before the run's clock of 10:00.
        QCOMPARE(server.searches.first().first, QStringLiteral("2026-03-01T09:55:00.000Z"));
        // The search after a time-out does not ask for jobs of any status, unlike the one at
        // start-up.
        QCOMPARE(server.searches.first().second, false);
        QCOMPARE(import.state().step, step);
        QCOMPARE(!server.objects.isEmpty(), objectKept);
        QCOMPARE(server.awake(), awake);
        // A failure is reported unless the search shows that the import had succeeded after all.
        QCOMPARE(server.reported.isEmpty(), step == AudioImportStep::completed);
        // The job followed behind the error can still finish, and then the error gives way to the
        // finished note.
        if (found == QStringLiteral("transcribing")) {
            emit server.channel->rowUpdated(row(QStringLiteral("job-1"), QStringLiteral("completed")));
            QCoreApplication::processEvents();
            QCOMPARE(import.state().step, AudioImportStep::completed);
            QVERIFY(!server.awake());
        }
    }

    void otherFailuresRemoveTheObject()
    {
        FakeServer server;
        // Status 400 is a plain refusal, so unlike after a 504 no job is searched for and the
        // object goes at once.
        server.transcribeThrows = std::make_exception_ptr(FunctionError(FunctionError::Kind::function, 400, QVariant(), std::nullopt));
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));

        awaitTask(import.startImport(std::nullopt, std::nullopt));
        QCoreApplication::processEvents();

        QVERIFY(server.objects.isEmpty());
        QVERIFY(server.searches.isEmpty());
        // Names the stage at which the run failed, and shows that it was reported once.
        QCOMPARE(server.reported, QStringList{QStringLiteral("submit")});
        QCOMPARE(import.state().step, AudioImportStep::error);
        QVERIFY(!server.awake());
    }

    void failedUploadReportsItsStage()
    {
        FakeServer server;
        // The fake returns false and gives no cause, so the failure has to be placed by its stage
        // alone.
        server.uploadSucceeds = false;
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.state().step, AudioImportStep::error);
        QCOMPARE(server.reported, QStringList{QStringLiteral("upload")});
        // A failed upload must stop the run, since a request would point to an object that is not
        // there.
        QVERIFY(server.requests.isEmpty());
        QVERIFY(import.canRetryImport());
    }

    // What a followed job's row does, by realtime and by poll; both agree except where they cannot.
    void jobStatuses_data()
    {
        QTest::addColumn<bool>("byPoll");
        QTest::addColumn<QString>("status");
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillFollowed");
        // Two ways with five statuses each make ten rows; the way goes into the row's name so that
        // a failure tells which one broke.
        for (bool poll : {false, true}) {
            const char *way = poll ? "poll" : "realtime";
            // A realtime row shows a text for its stage, while a poll keeps to the general one.
            // The step is the same for both.
            QTest::addRow("%s transcribing", way) << poll << QStringLiteral("transcribing") << AudioImportStep::processing
                                                  << (poll ? QStringLiteral("Processing...") : QStringLiteral("Transcribing..."))
                                                  << true;
            QTest::addRow("%s refining", way) << poll << QStringLiteral("refining") << AudioImportStep::processing
                                              << (poll ? QStringLiteral("Processing...") : QStringLiteral("Refining note..."))
                                              << true;
            QTest::addRow("%s completed", way) << poll << QStringLiteral("completed") << AudioImportStep::completed
                                               << QStringLiteral("Note created!") << false;
            // No status text is expected here; the error message is checked on its own below.
            QTest::addRow("%s error", way) << poll << QStringLiteral("error") << AudioImportStep::error << QString() << false;
            // A job cancelled elsewhere brings the import back to idle, not to an error.
            QTest::addRow("%s cancelled", way) << poll << QStringLiteral("cancelled") << AudioImportStep::idle << QString()
                                               << false;
        }
    }
    void jobStatuses()
    {
        QFETCH(bool, byPoll);
        QFETCH(QString, status);
        QFETCH(AudioImportStep, step);
        QFETCH(QString, message);
        QFETCH(bool, stillFollowed);
        FakeServer server;
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
        awaitTask(import.startImport(std::nullopt, std::nullopt));
        // One of four parts is done, so the counts can be told apart from defaults of zero.
        const QJsonObject update = row(QStringLiteral("job-1"), status, 1, 4);

        if (byPoll) {
            // A poll reads the row from the server, so it has to be stored first; the realtime way
            // hands the same row over directly.
            server.jobs[QStringLiteral("job-1")] = update;
            awaitTask(import.pollActiveJob());
        } else {
            emit server.channel->rowUpdated(update);
        }
        QCoreApplication::processEvents();

        QCOMPARE(import.state().step, step);
        if (!message.isEmpty())
            QCOMPARE(import.state().statusMessage, message);
        QCOMPARE(!server.channel->following.isEmpty(), stillFollowed);
        // The wake lock and the following go together: both end with a final status.
        QCOMPARE(server.awake(), stillFollowed);
        if (status == QStringLiteral("error")) {
            QCOMPARE(import.state().errorMessage, QStringLiteral("Processing failed"));
            // The counts come from the failed row: one part finished of four, so work can go on at
            // index 1.
            QCOMPARE(import.state().recovery, (ChunkedRecoveryContext{QStringLiteral("job-1"), 1, 4}));
        }
        // The whole state is reset, including the chosen file.
        if (status == QStringLiteral("cancelled"))
            QCOMPARE(import.state(), AudioImportState());
        if (stillFollowed)
            QCOMPARE(import.state().completedChunks, 1);
    }

    void lateCompletedChangesNothing()
    {
        FakeServer server;
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
        awaitTask(import.startImport(std::nullopt, std::nullopt));
        emit server.channel->rowUpdated(row(QStringLiteral("job-1"), QStringLiteral("completed")));
        QCoreApplication::processEvents();
        // Taken after the first completion, so the test depends on no fixed number, just on there
        // being no further refresh.
        const int refreshes = server.refreshes;

        server.jobs[QStringLiteral("job-1")] = row(QStringLiteral("job-1"), QStringLiteral("completed"));
        // The job has ended and is no longer followed, so a poll that finds it completed must not
        // handle it again.
        awaitTask(import.pollActiveJob());

        QCOMPARE(server.refreshes, refreshes);
        QCOMPARE(import.state().step, AudioImportStep::completed);
    }

    void recoveryContexts_data()
    {
        QTest::addColumn<QJsonObject>("jobRow");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("index");
        // With a single part there is nothing finished to build on, so no continuation is offered.
        QTest::newRow("one part") << row(QStringLiteral("j"), QStringLiteral("error"), 0, 1) << false << 0;
        // Parts count from zero, so the number finished is also the index of the one that failed:
        // one done means index 1, the second part.
        QTest::newRow("two parts, one done") << row(QStringLiteral("j"), QStringLiteral("error"), 1, 2) << true << 1;
        QTest::newRow("five parts, three done") << row(QStringLiteral("j"), QStringLiteral("error"), 3, 5) << true << 3;
        // Without counts there is no telling where to go on.
        QTest::newRow("counts missing") << row(QStringLiteral("j"), QStringLiteral("error")) << false << 0;
        // The counts would do, but without an id there is no job to continue.
        QTest::newRow("no id") << QJsonObject{{"completed_chunks", 1}, {"total_chunks", 3}} << false << 0;
    }
    void recoveryContexts()
    {
        QFETCH(QJsonObject, jobRow);
        QFETCH(bool, present);
        QFETCH(int, index);
        const std::optional<ChunkedRecoveryContext> context = import_run::recoveryContext(jobRow);
        QCOMPARE(context.has_value(), present);
        // The index is read only when a context is expected, because an empty optional must not be
        // dereferenced.
        if (present)
            QCOMPARE(context->completedChunks, index);
    }

    // A lost "completed" is read back after the channel fails, for a job of a run and for one found at start-up.
    void lostCompletionIsRecovered_data()
    {
        QTest::addColumn<bool>("foundAtStartup");
        QTest::newRow("run") << false;
        QTest::newRow("start-up") << true;
    }
    void lostCompletionIsRecovered()
    {
        QFETCH(bool, foundAtStartup);
        FakeServer server;
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        if (foundAtStartup) {
            server.jobs[QStringLiteral("job-1")] = row(QStringLiteral("job-1"), QStringLiteral("transcribing"));
            // The search and the later read by id use separate fields of the fake, so the same row
            // is put into both.
            server.orphan = server.jobs.value(QStringLiteral("job-1"));
            // False although the job is followed from here on: a running job is picked up without
            // taking over the import screen.
            QCOMPARE(awaitTask(import.attachIfOrphanJobExists()), false);
            QCOMPARE(import.state().step, AudioImportStep::idle);
            // At start-up the window is 30 minutes back from 10:00, and jobs of any status are
            // asked for.
            QCOMPARE(server.searches.first(), qMakePair(QStringLiteral("2026-03-01T09:30:00.000Z"), true));
        } else {
            import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
            awaitTask(import.startImport(std::nullopt, std::nullopt));
        }
        QVERIFY(server.awake());
        QCOMPARE(server.channel->following, QStringLiteral("job-1"));

        // The row changes on the server without a rowUpdated signal, which is how the completion
        // gets lost.
        server.jobs[QStringLiteral("job-1")] = row(QStringLiteral("job-1"), QStringLiteral("completed"));
        // Asks the import to read the job itself, since the channel may have missed rows.
        emit server.channel->recoveryDue(QStringLiteral("job-1"));
        // Processes events until the step matches or the time runs out, because the read goes on
        // after the signal has returned.
        QTRY_COMPARE(import.state().step, AudioImportStep::completed);

        QVERIFY(!server.awake());
        QVERIFY(server.channel->following.isEmpty());
    }

    void startupSearch_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<int>("refreshes");
        // The note is there already, so refreshing the list is enough and no import is shown.
        QTest::newRow("completed only refreshes") << QStringLiteral("completed") << false << AudioImportStep::idle << 1;
        // A failed job is worth showing, as it can be continued from its failed part.
        QTest::newRow("error shows the error") << QStringLiteral("error") << true << AudioImportStep::error << 0;
        // Nothing came of the job, so there is neither a refresh nor a message.
        QTest::newRow("cancelled is ignored") << QStringLiteral("cancelled") << false << AudioImportStep::idle << 0;
    }
    void startupSearch()
    {
        QFETCH(QString, status);
        QFETCH(bool, answer);
        QFETCH(AudioImportStep, step);
        QFETCH(int, refreshes);
        FakeServer server;
        QJsonObject found = row(QStringLiteral("job-7"), status, 2, 5);
        // These fields stand in for the chosen file: the name and length shown with the error come
        // from the row.
        found.insert(QStringLiteral("file_name"), QStringLiteral("talk.wav"));
        found.insert(QStringLiteral("total_duration_seconds"), 600);
        found.insert(QStringLiteral("created_at"), QStringLiteral("2026-03-01T09:50:00.000Z"));
        server.orphan = found;
        RunImport import(server.dependencies());

        QCOMPARE(awaitTask(import.attachIfOrphanJobExists()), answer);

        QCOMPARE(import.state().step, step);
        QCOMPARE(server.refreshes, refreshes);
        // None of the three statuses leaves a job to follow, so the computer may sleep.
        QVERIFY(!server.awake());
        if (step == AudioImportStep::error) {
            QCOMPARE(import.state().fileName, QStringLiteral("talk.wav"));
            QCOMPARE(import.state().durationSeconds, 600.0);
            QCOMPARE(import.state().recovery, (ChunkedRecoveryContext{QStringLiteral("job-7"), 2, 5}));
            QVERIFY(import.state().startedAt.has_value());
            QVERIFY2(!import.canRetryImport(), "a job found at start-up has no local file to send again");
        }
    }

    void retryBranches_data()
    {
        QTest::addColumn<QString>("serverStatus");
        QTest::addColumn<AudioImportStep>("step");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("cancelled");
        // The one request is the first import's own; the retry adds none.
        QTest::newRow("still running: follow again") << QStringLiteral("transcribing") << AudioImportStep::processing << 1
                                                     << QStringList();
        // The old job is cancelled before sending again, and the second request brings the count
        // to two.
        QTest::newRow("errored: cancel and send again") << QStringLiteral("error") << AudioImportStep::processing << 2
                                                        << QStringList{QStringLiteral("job-1")};
        // An unknown job cannot be cancelled, so the file is just sent again.
        QTest::newRow("unknown: send again") << QString() << AudioImportStep::processing << 2 << QStringList();
    }
    void retryBranches()
    {
        QFETCH(QString, serverStatus);
        QFETCH(AudioImportStep, step);
        QFETCH(int, requests);
        QFETCH(QStringList, cancelled);
        FakeServer server;
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
        // All three choices are set to values that differ from a plain start, so the retry can be
        // seen to keep them.
        awaitTask(import.startImport(QStringLiteral("my"), QStringLiteral("style-1"), QStringLiteral("summary")));
        // The row has no counts, so there is no recovery context and the whole import may be
        // retried.
        emit server.channel->rowUpdated(row(QStringLiteral("job-1"), QStringLiteral("error")));
        QCoreApplication::processEvents();
        QVERIFY(import.canRetryImport());
        // Sets what the server says at the time of the retry, which may differ from the error the
        // channel delivered; the branch follows the server.
        if (serverStatus.isEmpty())
            server.jobs.remove(QStringLiteral("job-1"));
        else
            server.jobs[QStringLiteral("job-1")] = row(QStringLiteral("job-1"), serverStatus);

        awaitTask(import.retryImport());

        QCOMPARE(import.state().step, step);
        QCOMPARE(server.requests.size(), requests);
        QCOMPARE(server.cancelledJobs, cancelled);
        QVERIFY(server.awake());
        if (requests == 2) {
            // The same key lets the server recognise the second request as the same import.
            QCOMPARE(server.requests.last().idempotencyKey, server.requests.first().idempotencyKey);
            QCOMPARE(server.requests.last().language, QStringLiteral("my"));
            QCOMPARE(server.requests.last().styleId, QStringLiteral("style-1"));
            QCOMPARE(server.requests.last().transcriptionMode, QStringLiteral("summary"));
        }
    }

    void continueAfterAFailedPart_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<AudioImportStep>("step");
        // A null answer means that the server accepted the call.
        QTest::newRow("resume") << false << QJsonValue() << false << AudioImportStep::processing;
        QTest::newRow("skip") << true << QJsonValue() << false << AudioImportStep::processing;
        // The server can also refuse in a normal answer, so a call that does not throw is not yet
        // a success.
        QTest::newRow("resume refused") << false << QJsonValue(QJsonObject{{"error", "Job is not stopped"}}) << false
                                        << AudioImportStep::error;
        QTest::newRow("skip refused") << true << QJsonValue(QJsonObject{{"error", "Job is not stopped"}}) << false
                                      << AudioImportStep::error;
        QTest::newRow("call fails") << false << QJsonValue() << true << AudioImportStep::error;
    }
    void continueAfterAFailedPart()
    {
        QFETCH(bool, skip);
        QFETCH(QJsonValue, answer);
        QFETCH(bool, throws);
        QFETCH(AudioImportStep, step);
        FakeServer server;
        server.answer = QStringLiteral("job");
        server.procedureAnswer = answer;
        server.procedureThrows = throws;
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));
        awaitTask(import.startImport(std::nullopt, std::nullopt));
        // One of two parts is done, which gives a recovery context with index 1.
        emit server.channel->rowUpdated(row(QStringLiteral("job-1"), QStringLiteral("error"), 1, 2));
        QCoreApplication::processEvents();
        // With a context there is work to build on, so the import offers to continue in place of a
        // full retry.
        QVERIFY(!import.canRetryImport());

        awaitTask(skip ? import.skipFailedChunk() : import.resumeFromFailedChunk());

        QCOMPARE(server.procedures.size(), 1);
        const auto &[name, params] = server.procedures.first();
        QCOMPARE(name, skip ? QStringLiteral("skip_transcription_chunk") : QStringLiteral("resume_transcription_job"));
        // The two procedures name the part differently, but both get the zero-based index 1 of the
        // failed one.
        QCOMPARE(params.value(skip ? "p_chunk_index" : "p_from_chunk").toInt(), 1);
        QCOMPARE(params.value("p_job_id").toString(), QStringLiteral("job-1"));
        QCOMPARE(import.state().step, step);
        // The context is used up by the attempt, even when the server refuses or the call fails.
        QVERIFY(!import.state().recovery);
        QCOMPARE(server.awake(), step == AudioImportStep::processing);
        // The text is checked for a refusal alone, because a call that throws brings no message
        // from the server.
        if (step == AudioImportStep::error && !throws)
            QCOMPARE(import.state().errorMessage, QStringLiteral("Job is not stopped"));
        if (step == AudioImportStep::processing) {
            // The same job goes on, so its id is followed again and no new request is needed.
            QCOMPARE(server.channel->following, QStringLiteral("job-1"));
            QVERIFY(import.state().startedAt.has_value());
        }
    }

    void expectedSeconds_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("expected");
        // 600 s at 0.12 gives 72 s of work, and a fixed 20 s on top makes 92.
        QTest::newRow("ten minutes") << 600.0 << 92;
        // 10 x 0.12 + 20 is 21.2, given as 21 whole seconds.
        QTest::newRow("ten seconds") << 10.0 << 21;
        // 30,000 x 0.12 + 20 would be 3,620 s, which is held at one hour.
        QTest::newRow("capped") << 30000.0 << 3600;
        // Without a length the fixed part remains, so the estimate does not fall to zero.
        QTest::newRow("nothing") << 0.0 << 20;
    }
    void expectedSeconds()
    {
        QFETCH(double, length);
        QFETCH(int, expected);
        QCOMPARE(import_eta::expectedSeconds(length, import_eta::kDefaultPace), expected);
    }

    void medianPace_data()
    {
        QTest::addColumn<QList<double>>("ratios");
        QTest::addColumn<double>("pace");
        // Sorted, the two middle values are 0.08 and 0.09. An even count takes the upper one and
        // not their mean, 0.085.
        QTest::newRow("eight") << QList<double>{0.12, 0.05, 0.11, 0.06, 0.10, 0.07, 0.09, 0.08} << 0.09;
        // Given out of order, so the values must be sorted first; the middle one is then 0.2.
        QTest::newRow("three") << QList<double>{0.2, 0.1, 0.3} << 0.2;
        // With nothing to learn from, the default pace is used.
        QTest::newRow("none") << QList<double>{} << 0.12;
    }
    void medianPace()
    {
        QFETCH(QList<double>, ratios);
        QFETCH(double, pace);
        QCOMPARE(import_eta::medianPace(ratios), pace);
    }

    void paceIsLearnedFromCompletedImports()
    {
        FakeServer server;
        // Makes a finished job whose working time is the gap between its created and updated
        // times.
        const auto done = [](int workSeconds, QJsonValue audio) {
            const QDateTime created = QDateTime::fromString(QStringLiteral("2026-02-01T10:00:00.000Z"), Qt::ISODateWithMs);
            return QJsonObject{{"created_at", created.toString(Qt::ISODateWithMs)},
                               {"updated_at", created.addSecs(workSeconds).toString(Qt::ISODateWithMs)},
                               {"total_duration_seconds", audio}};
        };
        // The first three give 60/300, 30/300 and 90/300, so 0.2, 0.1 and 0.3 with a median of
        // 0.2. The last two lack a length or a working time.
        server.completedImports = {done(60, 300), done(30, 300), done(90, 300), done(100, QJsonValue()), done(0, 300)};
        server.answer = QStringLiteral("job");
        RunImport import(server.dependencies());
        import.setState(server.chosen(QStringLiteral("talk.wav"), 20 * kMebibyte, 600));

        awaitTask(import.startImport(std::nullopt, std::nullopt));

        QCOMPARE(import.paceRatio(), 0.2);
        // By the same rule as above, 600 x 0.2 + 20 gives 140 s.
        QCOMPARE(import.state().estimatedSeconds, import_eta::expectedSeconds(600, 0.2));
        QCOMPARE(import.state().startedAt, server.clock);
    }

    void snapshots_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<std::optional<int>>("estimated");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("jobStatus");
        QTest::addColumn<double>("percent");
        QTest::addColumn<std::optional<int>>("remaining");
        QTest::addColumn<QString>("label");
        QTest::addColumn<ImportEtaSource>("source");
        // Typed to match the column, because Qt Test checks the type of each value and a bare
        // nullopt would not fit.
        const std::optional<int> none;
        // Without an estimate the curve has a time constant of 60 s, so after 60 s it stands at
        // about 60 percent.
        QTest::newRow("curve at 60 s") << 60 << none << 0 << 0 << QString() << 95 * (1 - std::exp(-1.0)) << none << QString()
                                       << ImportEtaSource::staticCurve;
        // Three time constants give about 90.3 percent; the curve nears 95 but does not reach it.
        QTest::newRow("curve at 180 s") << 180 << none << 0 << 0 << QString() << 95 * (1 - std::exp(-3.0)) << none
                                        << QString() << ImportEtaSource::staticCurve;
        // With an estimate of 120 s the curve stretches to that length, and one second before it
        // there is still no label.
        QTest::newRow("before the estimate") << 119 << std::optional<int>(120) << 0 << 0 << QString()
                                             << 95 * (1 - std::exp(-119.0 / 120)) << none << QString()
                                             << ImportEtaSource::staticCurve;
        // The label starts at the estimate itself, while the percentage goes on along the curve.
        QTest::newRow("estimate reached") << 120 << std::optional<int>(120) << 0 << 0 << QString()
                                          << 95 * (1 - std::exp(-1.0)) << none << QStringLiteral("Almost done…")
                                          << ImportEtaSource::staticCurve;
        // One of four parts gives 95 / 4 = 23.75 percent. It took 30 s, so three more need 90 s,
        // which is rounded up to 2 min.
        QTest::newRow("one of four") << 30 << none << 1 << 4 << QString() << 23.75 << std::optional<int>(90)
                                     << QStringLiteral("~2 min remaining") << ImportEtaSource::chunked;
        // Three parts in 90 s are 30 s each, so the last one needs 30 s; short times are shown in
        // seconds.
        QTest::newRow("three of four") << 90 << none << 3 << 4 << QString() << 71.25 << std::optional<int>(30)
                                       << QStringLiteral("~30s remaining") << ImportEtaSource::chunked;
        // A single part gives no pace between parts, so the curve is used.
        QTest::newRow("one part falls back") << 60 << none << 0 << 1 << QString() << 95 * (1 - std::exp(-1.0)) << none
                                             << QString() << ImportEtaSource::staticCurve;
        // With no parts left the remaining time would be zero while the job still runs, so the
        // curve is used here too.
        QTest::newRow("all parts done falls back") << 60 << none << 4 << 4 << QString() << 95 * (1 - std::exp(-1.0))
                                                   << none << QString() << ImportEtaSource::staticCurve;
        // Refining goes before the part counts: one of four would give 23.75 percent, but the
        // fixed 92 is shown.
        QTest::newRow("refining") << 5 << none << 1 << 4 << QStringLiteral("refining") << 92.0 << none
                                  << QStringLiteral("Almost done…") << ImportEtaSource::refining;
    }
    void snapshots()
    {
        QFETCH(int, elapsed);
        QFETCH(std::optional<int>, estimated);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, jobStatus);
        QFETCH(double, percent);
        QFETCH(std::optional<int>, remaining);
        QFETCH(QString, label);
        QFETCH(ImportEtaSource, source);
        // A fixed start with the elapsed seconds added keeps the result free of the real clock.
        const QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00.000Z"), Qt::ISODateWithMs);
        AudioImportState state;
        state.startedAt = start;
        state.estimatedSeconds = estimated;
        state.completedChunks = done;
        state.totalChunks = total;
        // An empty text in the table leaves the status unset, as before the first row of a job.
        if (!jobStatus.isEmpty())
            state.jobStatus = jobStatus;

        const ImportEtaSnapshot snapshot = import_eta::snapshot(state, start.addSecs(elapsed));

        // The curve is computed in floating point on both sides, so a tiny difference is allowed.
        QVERIFY2(std::abs(snapshot.percent - percent) < 1e-9, qPrintable(QString::number(snapshot.percent)));
        QCOMPARE(snapshot.remainingSeconds, remaining);
        // A missing label and an empty one count as the same here.
        QCOMPARE(snapshot.label.value_or(QString()), label);
        QCOMPARE(snapshot.source, source);
    }

    void noEstimateWithoutAStart()
    {
        // Nothing can be measured without a start time, so the present time has no effect and the
        // real clock may be used.
        QCOMPARE(import_eta::snapshot(AudioImportState(), QDateTime::currentDateTime()), ImportEtaSnapshot());
    }
};

// Runs with a QCoreApplication and no window system, which gives the tests the event loop they
// process. The moc file has to be included below, because the test class is declared in this
// source.
QTEST_GUILESS_MAIN(TestAudioImportRun)
#include "tst_audio_import_run.moc"
