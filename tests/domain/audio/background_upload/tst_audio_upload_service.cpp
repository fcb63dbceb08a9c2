/*
 * Drives the background upload service inside an UploadServiceWorld, where a test sets the
 * session, the clock, the enqueue answer and the answer to the column write, then reads back jobs,
 * tasks, outcomes and removed objects. A typical test calls init(), enqueues a recording, ends its
 * transfer with finish() or report(), and waits for an effect before it compares. Tests that end a
 * transfer call init() first, since the service has to be listening by then. Where something must
 * not happen, settle() usually runs before the check, so that a late effect would still be seen.
 * Tests that need a service build their own world, so no state passes from one to the next.
 */
#include "upload_service_world.h"

#include "domain/audio/background_upload/upload_results.h"
#include "domain/audio/background_upload/upload_tasks.h"
#include "optional_value_metatypes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using test::UploadServiceWorld;

// The test tables store these enums by metatype for addColumn() and QFETCH. The macro has to stand
// at global scope, outside any namespace, which is why the names are fully qualified despite the
// using directive above.
Q_DECLARE_METATYPE(corvella::UploadResultKind)
Q_DECLARE_METATYPE(corvella::TransferStatus)
Q_DECLARE_METATYPE(corvella::UploadJobStatus)
Q_DECLARE_METATYPE(corvella::FakeTransferService::EnqueueAnswer)

// How the background upload service moves voice-memo jobs and import uploads over a transfer service whose
// answers a test decides: result classification, the token rules, the job statuses, reconciling and the
// import waits.
class TestAudioUploadService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data before the slot of the same name and then runs that
    // slot once per row. A renamed slot must keep its partner's name in step, or its QFETCH calls
    // find no table.
    void classifiesUploadResults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<std::optional<int>>("code");
        QTest::addColumn<UploadResultKind>("kind");

        // Stands for a transfer that ended without any HTTP status, so that only the text can
        // classify it.
        const auto none = std::optional<int>();
        // The complete flag outranks both other inputs: a text that would mean an expired token
        // and a 500 beside it still give success.
        QTest::newRow("complete whatever else") << "jwt expired" << true << std::optional<int>(500) << UploadResultKind::success;
        // A conflict counts as success even with an empty body. The upload asks not to overwrite,
        // so the answer says that the object is already there.
        QTest::newRow("409") << "" << false << std::optional<int>(409) << UploadResultKind::success;
        // The word counts only with its JSON quotes around it, whatever its case. The next row has
        // the bare word in free text, which must stay a failure, since success would end the job
        // without proof that the object landed.
        QTest::newRow("quoted duplicate") << "{\"error\":\"Duplicate\"}" << false << none << UploadResultKind::success;
        QTest::newRow("unquoted duplicate is no proof") << "duplicate request" << false << none << UploadResultKind::failure;
        // The phrase is matched without regard to case and wins over the status: a 400 alone would
        // not mean success.
        QTest::newRow("already exists") << "The resource Already Exists" << false << std::optional<int>(400) << UploadResultKind::success;
        // Here the text decides again: the same status 500 with the text "busy" is a failure
        // further down.
        QTest::newRow("23505") << "code 23505" << false << std::optional<int>(500) << UploadResultKind::success;
        QTest::newRow("401") << "" << false << std::optional<int>(401) << UploadResultKind::authExpired;
        QTest::newRow("403") << "" << false << std::optional<int>(403) << UploadResultKind::authExpired;
        // Token texts are recognised under a status other than 401 or 403, and the rows after this
        // one show that they need no status at all.
        QTest::newRow("err_jwt_expired") << "ERR_JWT_EXPIRED" << false << std::optional<int>(400) << UploadResultKind::authExpired;
        QTest::newRow("jwt expired") << "JWT expired" << false << none << UploadResultKind::authExpired;
        QTest::newRow("exp claim") << "exp claim timestamp check failed" << false << none << UploadResultKind::authExpired;
        QTest::newRow("invalidjwt") << "InvalidJWT" << false << none << UploadResultKind::authExpired;
        QTest::newRow("token is expired") << "Token is expired" << false << none << UploadResultKind::authExpired;
        QTest::newRow("quoted exp claim") << "\"exp\" claim timestamp" << false << none << UploadResultKind::authExpired;
        QTest::newRow("500") << "busy" << false << std::optional<int>(500) << UploadResultKind::failure;
        // With no known phrase and no status the result falls through to failure, not to an
        // expired token, so a lost connection causes no token refresh.
        QTest::newRow("no answer") << "connection refused" << false << none << UploadResultKind::failure;
    }

    void classifiesUploadResults()
    {
        QFETCH(QString, text);
        QFETCH(bool, complete);
        QFETCH(std::optional<int>, code);
        QFETCH(UploadResultKind, kind);
        QCOMPARE(classifyUploadResult(text, complete, code), kind);
    }

    void decidesWhenATokenNeedsRefreshing_data()
    {
        QTest::addColumn<std::optional<qint64>>("secondsLeft");
        QTest::addColumn<bool>("needsRefresh");
        // A token whose expiry is unknown is treated like an expired one.
        QTest::newRow("no expiry") << std::optional<qint64>() << true;
        QTest::newRow("expired") << std::optional<qint64>(-5) << true;
        // The margin includes its end: exactly 600 seconds left still means a refresh, and 601 is
        // the first value that does not.
        QTest::newRow("600 s ahead") << std::optional<qint64>(600) << true;
        QTest::newRow("601 s ahead") << std::optional<qint64>(601) << false;
    }

    void decidesWhenATokenNeedsRefreshing()
    {
        QFETCH(std::optional<qint64>, secondsLeft);
        QFETCH(bool, needsRefresh);
        // A fixed UTC instant keeps the result independent of the machine's clock and time zone.
        // With 600 seconds left, the token expires at 10:10:00.
        const QDateTime now(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
        // An absent value must stay absent here. Turning it into zero seconds would test a token
        // expiring right now instead of one without an expiry.
        const std::optional<qint64> expiresAt = secondsLeft ? std::optional<qint64>(now.toSecsSinceEpoch() + *secondsLeft) : std::nullopt;
        QCOMPARE(uploadTokenNeedsRefresh(expiresAt, now), needsRefresh);
    }

    void exceptionTextsNameWhatIsKnown()
    {
        QCOMPARE(BackgroundUploadException(QStringLiteral("no_token")).text(), QStringLiteral("BackgroundUploadException(no_token)"));
        // Each known part adds its own entry after the code, in a fixed order, while the
        // one-argument form above prints the code alone. The import tests further down compare
        // these texts, so a change of format breaks them too.
        QCOMPARE(BackgroundUploadException(QStringLiteral("transfer_failed"), QStringLiteral("failed"), 503, UploadResultKind::failure).text(),
                 QStringLiteral("BackgroundUploadException(transfer_failed, task=failed, http=503, kind=failure)"));
    }

    void aVoiceMemoTaskIsTheExactUploadRequest()
    {
        UploadServiceWorld world;
        // This enqueue runs before init(): making a task does not depend on the service having
        // been started.
        const QString noteId = world.enqueueNote(12.5);

        QCOMPARE(world.transfers.enqueued.size(), 1);
        const UploadTask task = world.transfers.enqueued.first();
        const QString path = world.userId() + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        // The task carries the note's own id. That is what lets a later transfer update, a cancel
        // or a listed task be matched to the job without another lookup table.
        QCOMPARE(task.taskId, noteId);
        QCOMPARE(task.group, QStringLiteral("corvella_uploads"));
        QCOMPARE(task.method, QByteArray("POST"));
        QCOMPARE(task.url.toString(), QStringLiteral("https://backend.example/storage/v1/object/audio-recordings/") + path);
        // The headers are compared as a whole, so an Authorization header added to the task would
        // fail here. With "x-upsert" false an existing object leads to a refusal, which the
        // classification above then reads as landed.
        const HeaderList headers{{"apikey", "anon-key"}, {"x-upsert", "false"}, {"cache-control", "3600"}};
        QCOMPARE(task.headers, headers);
        QCOMPARE(task.mimeType, QStringLiteral("audio/mp4"));
        QCOMPARE(task.retries, 5);
        QVERIFY(!task.requiresWiFi);
        // The text is compared character by character, so the order of the keys and the number
        // format matter. The same fields allow a landed upload to be finished when its job is no
        // longer in the queue.
        QCOMPARE(task.metaData, QStringLiteral("{\"kind\":\"voiceMemo\",\"noteId\":\"%1\",\"storagePath\":\"%2\",\"durationSeconds\":12.5,\"isMp3\":false}")
                                    .arg(noteId, path));
        // The object a failed attempt may have left is removed first: the upload never overwrites.
        QCOMPARE(world.removedObjects, QStringList{path});

        // The token comes with each attempt, never with the task.
        auto headersAsked = world.transfers.attemptHeaders;
        // The function that supplies the headers of an attempt is still unset after an enqueue;
        // init() installs it. The copy above was taken before that call and therefore shows the
        // earlier state.
        QVERIFY(!headersAsked);
        awaitTask(world.service->init());
        const std::optional<HeaderList> attempt = awaitTask(world.transfers.attemptHeaders(task));
        QCOMPARE(attempt, std::optional<HeaderList>(HeaderList{{"Authorization", "Bearer token-1"}}));
    }

    void objectPathsThatLeaveTheBucketAreRefused()
    {
        UploadTaskTarget target{QStringLiteral("https://b.example"), QStringLiteral("k"), {}};
        // A ".." segment would climb out of the user's folder, here from "u" to "other". The empty
        // segment in the next check is refused in the same way, by an exception and not by a
        // cleaned-up path.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, uploadUrlFor(target, QStringLiteral("u/../other/x.m4a")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, uploadUrlFor(target, QStringLiteral("u//x.m4a")));
        // The slashes stay separators while the characters inside a segment are escaped. Left as
        // it is, the "?" would start the query and cut the object's name down to "a b".
        QCOMPARE(uploadUrlFor(target, QStringLiteral("u/imports/a b?.m4a")),
                 QStringLiteral("https://b.example/storage/v1/object/audio-recordings/u/imports/a%20b%3F.m4a"));
    }

    void enqueueingMovesTheJob_data()
    {
        QTest::addColumn<FakeTransferService::EnqueueAnswer>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<UploadJobStatus>("status");
        QTest::addColumn<int>("tasks");

        using Answer = FakeTransferService::EnqueueAnswer;
        QTest::newRow("accepted") << Answer::accept << true << UploadJobStatus::pending << 1;
        // A refusal and an exception from the transfer service end alike: the job is kept as
        // failed, and no task exists.
        QTest::newRow("refused") << Answer::refuse << true << UploadJobStatus::failed << 0;
        QTest::newRow("threw") << Answer::fail << true << UploadJobStatus::failed << 0;
        // Without a token the enqueue never reaches the transfer service, though it would have
        // accepted. The job stays pending, the state from which reconciling makes a missing task
        // once a session exists.
        QTest::newRow("no token stays pending") << Answer::accept << false << UploadJobStatus::pending << 0;
    }

    void enqueueingMovesTheJob()
    {
        QFETCH(FakeTransferService::EnqueueAnswer, answer);
        QFETCH(bool, signedIn);
        QFETCH(UploadJobStatus, status);
        QFETCH(int, tasks);

        UploadServiceWorld world;
        world.transfers.enqueueAnswer = answer;
        const QString userId = world.userId();
        if (!signedIn)
            world.session.reset();
        const QString noteId = UploadServiceWorld::newNoteId();
        awaitTask(world.service->enqueueVoiceMemoUpload(noteId, userId, world.recording(), 3, false));

        const std::optional<UploadJob> job = world.job(noteId);
        QVERIFY(job);
        QCOMPARE(job->status, status);
        // Attempts count transfers that ended badly. An enqueue that was refused or threw leaves
        // the count at 0 and, as checked below, broadcasts no outcome.
        QCOMPARE(job->attempts, 0);
        QCOMPARE(world.transfers.enqueued.size(), tasks);
        QVERIFY(world.outcomes.isEmpty());
    }

    void anExpiringTokenIsRefreshedBeforeTheTask()
    {
        UploadServiceWorld world;
        // 600 seconds left is the last value inside the margin, so this token is refreshed
        // although it has not expired. The new one has 3600 seconds and needs no second refresh.
        world.session = world.sessionFor(world.userId(), QStringLiteral("old"), 600);
        world.refreshed = world.sessionFor(world.userId(), QStringLiteral("new"), 3600);
        world.enqueueNote();
        QCOMPARE(world.refreshes, 1);
        QCOMPARE(world.transfers.enqueued.size(), 1);

        // A refresh that fails leaves the job pending without a task.
        UploadServiceWorld failing;
        // The old token would still be valid for 10 seconds, but it is not used as a fallback when
        // the refresh fails.
        failing.session = failing.sessionFor(failing.userId(), QStringLiteral("old"), 10);
        failing.refreshFails = true;
        const QString noteId = failing.enqueueNote();
        QCOMPARE(failing.transfers.enqueued.size(), 0);
        QCOMPARE(failing.job(noteId)->status, UploadJobStatus::pending);
    }

    void enqueueWhileTheTaskIsListedMakesNoSecondTask()
    {
        UploadServiceWorld world;
        const QString noteId = UploadServiceWorld::newNoteId();
        // The task is put straight into the fake's list and does not pass through its enqueue, so
        // the list of enqueued tasks stays empty unless the service adds one itself.
        UploadTask listed;
        listed.taskId = noteId;
        listed.group = QStringLiteral("corvella_uploads");
        world.transfers.tasks.insert(noteId, listed);

        awaitTask(world.service->enqueueVoiceMemoUpload(noteId, world.userId(), world.recording(), 1, false));

        QVERIFY(world.transfers.enqueued.isEmpty());
        QCOMPARE(world.job(noteId)->status, UploadJobStatus::pending);
        // The clearing of the object's path, which normally comes before an upload, must be
        // skipped as well: the listed task may be writing to that same path.
        QVERIFY(world.removedObjects.isEmpty());
    }

    void finalStatusesSettleTheJob_data()
    {
        QTest::addColumn<int>("earlierFailures");
        QTest::addColumn<TransferStatus>("status");
        QTest::addColumn<std::optional<int>>("code");
        QTest::addColumn<QString>("body");
        // Expected: the job's status afterwards (none: removed), its attempts, the outcome (none: no outcome),
        // whether a new task was made with a forced refresh.
        QTest::addColumn<std::optional<UploadJobStatus>>("jobStatus");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<std::optional<bool>>("outcome");
        QTest::addColumn<bool>("rerun");

        using S = UploadJobStatus;
        const auto none = std::optional<int>();
        const auto removed = std::optional<S>();
        // A landed upload leaves no job behind, so the attempts value in the rows marked "removed"
        // is not compared.
        QTest::newRow("complete") << 0 << TransferStatus::complete << std::optional<int>(200) << "" << removed << 0 << std::optional<bool>(true) << false;
        QTest::newRow("409 is landed") << 0 << TransferStatus::failed << std::optional<int>(409) << "" << removed << 0 << std::optional<bool>(true) << false;
        QTest::newRow("already exists is landed") << 0 << TransferStatus::failed << std::optional<int>(400) << "The resource already exists"
                                                  << removed << 0 << std::optional<bool>(true) << false;
        // An ordinary failure keeps the job as failed, counts one attempt and broadcasts an
        // unsuccessful outcome, without making a new task at once.
        QTest::newRow("server error") << 0 << TransferStatus::failed << std::optional<int>(500) << "busy"
                                      << std::optional<S>(S::failed) << 1 << std::optional<bool>(false) << false;
        // A rejected token is counted as an attempt too, but the job goes back to pending with a
        // new task. No outcome is broadcast, because the upload has not ended yet.
        QTest::newRow("401 re-runs") << 0 << TransferStatus::failed << std::optional<int>(401) << ""
                                     << std::optional<S>(S::pending) << 1 << std::optional<bool>() << true;
        // Two earlier failures and this one make 3, the highest count that still gets a re-run.
        // The next row starts from 3, reaches 4 and ends as failed, which keeps a token that is
        // rejected each time from looping forever.
        QTest::newRow("jwt text re-runs at the third failure") << 2 << TransferStatus::failed << none << "jwt expired"
                                                               << std::optional<S>(S::pending) << 3 << std::optional<bool>() << true;
        QTest::newRow("no re-run at the fourth failure") << 3 << TransferStatus::failed << std::optional<int>(403) << ""
                                                         << std::optional<S>(S::failed) << 4 << std::optional<bool>(false) << false;
        // The same text leads to a re-run when the status is failed. The re-run is tied to that
        // status, so a canceled transfer is not started again, and neither is the notFound row
        // with its 401.
        QTest::newRow("canceled saying jwt expired is a plain failure") << 0 << TransferStatus::canceled << none << "jwt expired"
                                                                        << std::optional<S>(S::failed) << 1 << std::optional<bool>(false) << false;
        QTest::newRow("notFound") << 0 << TransferStatus::notFound << std::optional<int>(401) << ""
                                  << std::optional<S>(S::failed) << 1 << std::optional<bool>(false) << false;
    }

    void finalStatusesSettleTheJob()
    {
        QFETCH(int, earlierFailures);
        QFETCH(TransferStatus, status);
        QFETCH(std::optional<int>, code);
        QFETCH(QString, body);
        QFETCH(std::optional<UploadJobStatus>, jobStatus);
        QFETCH(int, attempts);
        QFETCH(std::optional<bool>, outcome);
        QFETCH(bool, rerun);

        // GIVEN a voice memo whose task runs, after the given failed transfers
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        // The earlier failures are written straight into the stored job instead of being played
        // through, so only the one transfer under test produces updates, tasks and outcomes.
        awaitTask(world.queue.put(world.job(noteId)->copyWith(UploadJobStatus::pending, earlierFailures)));
        world.refreshed = world.sessionFor(world.userId(), QStringLiteral("token-2"), 3600);

        // WHEN the task ends
        world.transfers.finish(noteId, status, code, body);
        // The two endings show themselves differently: a re-run broadcasts no outcome, so its
        // second task is awaited; every other row is awaited by its outcome.
        QVERIFY(QTest::qWaitFor([&] { return rerun ? world.transfers.enqueued.size() == 2 : !world.outcomes.isEmpty(); }, 5000));
        // The wait above stops at the first sign. Settling afterwards gives a surplus outcome or
        // task the time to appear before the counts are compared.
        world.settle();

        // THEN the job, the outcome and any re-run are as expected
        const std::optional<UploadJob> job = world.job(noteId);
        QCOMPARE(job ? std::optional<UploadJobStatus>(job->status) : std::nullopt, jobStatus);
        if (job)
            QCOMPARE(job->attempts, attempts);
        QCOMPARE(world.outcomes.size(), outcome ? 1 : 0);
        if (outcome)
            QCOMPARE(world.outcomes.first(), (UploadOutcome{noteId, UploadKind::voiceMemo, *outcome}));
        // The first task stays in this list after it has ended, so a re-run gives 2 and not 1.
        QCOMPARE(world.transfers.enqueued.size(), rerun ? 2 : 1);
        QCOMPARE(world.refreshes, rerun ? 1 : 0);
        // The note's columns are written for a landed upload alone; after a failure or during a
        // re-run the note must stay untouched.
        QCOMPARE(world.columnsWritten, outcome.value_or(false) ? QStringList{noteId} : QStringList());
    }

    void updatesOfOtherGroupsAndProgressAreIgnored()
    {
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();

        // Each of the two updates differs from a valid ending in one respect. This one has the
        // right task id and a complete status but a foreign group; the other has the right task
        // but is a progress report.
        TransferUpdate foreign;
        foreign.task.taskId = noteId;
        foreign.task.group = QStringLiteral("someone_else");
        foreign.status = TransferStatus::complete;
        world.transfers.report(foreign);
        TransferUpdate progress;
        progress.task = world.transfers.enqueued.first();
        progress.kind = TransferUpdate::Kind::progress;
        progress.status = TransferStatus::complete;
        world.transfers.report(progress);
        world.settle();

        QVERIFY(world.outcomes.isEmpty());
        // Still pending shows that neither update was taken for the end of the transfer, which
        // would have removed the job.
        QCOMPARE(world.job(noteId)->status, UploadJobStatus::pending);
    }

    void aLandedTaskWithoutAJobIsRebuiltOnlyUnderTheUsersFolder_data()
    {
        QTest::addColumn<QString>("metaData");
        QTest::addColumn<bool>("finished");

        const QString noteId = QStringLiteral("22222222-2222-4222-8222-222222222222");
        const QString own = QStringLiteral("11111111-1111-4111-8111-111111111111/voice_memos/") + noteId + QStringLiteral(".mp3");
        // toJson() indents its output by default, so the service has to parse the metadata and
        // cannot rely on the compact text it writes itself.
        auto meta = [&](const QString &id, const QString &path, const QString &kind = QStringLiteral("voiceMemo")) {
            return QString::fromUtf8(QJsonDocument(QJsonObject{{"kind", kind}, {"noteId", id}, {"storagePath", path},
                                                               {"durationSeconds", 7.5}, {"isMp3", true}}).toJson());
        };
        QTest::newRow("own folder") << meta(noteId, own) << true;
        QTest::newRow("another user's folder") << meta(noteId, QStringLiteral("99999999-9999-4999-8999-999999999999/voice_memos/x.m4a")) << false;
        // The last group of this id is one digit short, 11 instead of 12. The folder has to match
        // as a whole; comparing the shorter text as a prefix of the user's id would let it
        // through.
        QTest::newRow("a prefix of the user id") << meta(noteId, QStringLiteral("11111111-1111-4111-8111-11111111111/x.m4a")) << false;
        // The path is the user's own here, so the row fails because of the note id alone. In the
        // same way the import row below differs from the accepted one just in its kind.
        QTest::newRow("note id that is not UUID text") << meta(QStringLiteral("../index"), own) << false;
        QTest::newRow("an import") << meta(noteId, own, QStringLiteral("audioImport")) << false;
        QTest::newRow("unreadable metadata") << QStringLiteral("{not json") << false;
    }

    void aLandedTaskWithoutAJobIsRebuiltOnlyUnderTheUsersFolder()
    {
        QFETCH(QString, metaData);
        QFETCH(bool, finished);

        UploadServiceWorld world;
        awaitTask(world.service->init());
        // No recording was enqueued in this world, so the queue holds no job for this id and the
        // metadata is the only source for the note and the path.
        TransferUpdate update;
        update.task.taskId = QStringLiteral("22222222-2222-4222-8222-222222222222");
        update.task.group = QStringLiteral("corvella_uploads");
        update.task.metaData = metaData;
        update.status = TransferStatus::complete;
        world.transfers.report(update);
        // A rejected update gives no sign to wait for, so those rows rely on settle() alone.
        if (finished)
            QVERIFY(world.waitForOutcomes(1));
        world.settle();

        QCOMPARE(world.columnsWritten.size(), finished ? 1 : 0);
        QCOMPARE(world.outcomes.size(), finished ? 1 : 0);
        // This holds for both results: a rebuilt job is removed once it is finished, and a
        // rejected update must not leave one behind.
        QVERIFY(!world.job(update.task.taskId));
    }

    void columnsThatCannotBeWrittenAreTriedAgainByReconcile()
    {
        // GIVEN a landed voice memo whose columns cannot be written yet
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        world.columnsAnswer.insert(noteId, VoiceMemoColumnsWrite::failed);
        world.transfers.finish(noteId, TransferStatus::complete, 200);
        QVERIFY(world.waitForOutcomes(1));
        // Finalizing marks a job whose bytes have landed but whose note does not say so yet. It
        // keeps the remaining work apart from pending, which would call for a new upload.
        QCOMPARE(world.job(noteId)->status, UploadJobStatus::finalizing);
        QCOMPARE(world.outcomes.size(), 1);
        QVERIFY(!world.outcomes.last().success);

        // WHEN the columns can be written and the queue is reconciled
        world.columnsAnswer.remove(noteId);
        // The clock has not been moved since the failure, so writing the columns again is not held
        // back by a wait such as a failed transfer has.
        awaitTask(world.service->reconcileNow());

        // THEN the job is done and a successful outcome follows, without a new upload
        QVERIFY(!world.job(noteId));
        QCOMPARE(world.outcomes.size(), 2);
        QVERIFY(world.outcomes.last().success);
        QCOMPARE(world.transfers.enqueued.size(), 1);
    }

    void aJobWhoseNoteIsGoneEndsWithItsObject()
    {
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        // section() with a start of 1 returns everything after the bucket name, which is the
        // object's path as the removal list records it.
        const QString path = world.transfers.enqueued.first().url.path().section(QStringLiteral("audio-recordings/"), 1);
        world.columnsAnswer.insert(noteId, VoiceMemoColumnsWrite::noteMissing);
        // The enqueue has already removed whatever lay at this path. Without clearing the list,
        // the wait below would be satisfied at once by that earlier entry.
        world.removedObjects.clear();

        world.transfers.finish(noteId, TransferStatus::complete, 200);
        QVERIFY(QTest::qWaitFor([&] { return !world.removedObjects.isEmpty(); }, 5000));
        // A further reconcile must find nothing left to do: the counts below stay at one outcome
        // and one removal.
        awaitTask(world.service->reconcileNow());

        QVERIFY(!world.job(noteId));
        QCOMPARE(world.outcomes.size(), 1);
        QVERIFY(!world.outcomes.first().success);
        QCOMPARE(world.removedObjects, QStringList{path});
    }

    void aJobWhoseNoteWaitsInTheOutboxIsFinalizedLater()
    {
        // GIVEN a memo recorded offline whose upload lands while its note row still waits in the outbox
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        world.columnsAnswer.insert(noteId, VoiceMemoColumnsWrite::noteMissing);
        // A missing note alone would end the job and delete the object, as in the test before. The
        // entry in the outbox is what tells a note not sent yet from one that is gone.
        world.outboxNotes.insert(noteId);
        world.removedObjects.clear();
        world.transfers.finish(noteId, TransferStatus::complete, 200);
        QVERIFY(world.waitForOutcomes(1));

        // THEN its job stays to be finalized and its object is kept
        QCOMPARE(world.job(noteId)->status, UploadJobStatus::finalizing);
        QVERIFY(world.removedObjects.isEmpty());

        // WHEN the outbox has sent the note and the queue is reconciled
        world.outboxNotes.remove(noteId);
        world.columnsAnswer.remove(noteId);
        awaitTask(world.service->reconcileNow());

        // THEN the columns are written from the same object, without a new upload
        QVERIFY(!world.job(noteId));
        QCOMPARE(world.columnsWritten, QStringList{noteId});
        QVERIFY(world.outcomes.last().success);
        QVERIFY(world.removedObjects.isEmpty());
        QCOMPARE(world.transfers.enqueued.size(), 1);
    }

    void reconcileMakesMissingTasksAgain()
    {
        // GIVEN jobs without tasks: the user's pending one, one whose file is gone, one with a listed task and
        // another user's
        UploadServiceWorld world;
        // Refusing the enqueues is a way to get stored jobs without tasks. They end up as failed,
        // so the ones meant to be pending are put back by hand.
        world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::refuse;
        const QString pending = world.enqueueNote();
        awaitTask(world.queue.put(world.job(pending)->copyWith(UploadJobStatus::pending)));
        const QString gone = world.enqueueNote();
        QFile::remove(world.job(gone)->localPath);
        const QString listed = world.enqueueNote();
        awaitTask(world.queue.put(world.job(listed)->copyWith(UploadJobStatus::pending)));
        UploadTask listedTask;
        listedTask.taskId = listed;
        listedTask.group = QStringLiteral("corvella_uploads");
        world.transfers.tasks.insert(listed, listedTask);
        // The copy shares the recording of the pending job, so its file exists. The user id is the
        // one reason left for passing it over.
        UploadJob foreign = *world.job(pending);
        foreign.taskId = foreign.noteId = UploadServiceWorld::newNoteId();
        foreign.userId = QStringLiteral("99999999-9999-4999-8999-999999999999");
        awaitTask(world.queue.put(foreign));
        world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::accept;

        // WHEN the queue is reconciled
        awaitTask(world.service->reconcileNow());

        // THEN only the user's pending job gets a task; the job without its file is dropped
        QCOMPARE(world.transfers.enqueued.size(), 1);
        QCOMPARE(world.transfers.enqueued.first().taskId, pending);
        QVERIFY(!world.job(gone));
        QCOMPARE(world.job(listed)->status, UploadJobStatus::pending);
        QCOMPARE(world.job(foreign.taskId)->status, UploadJobStatus::pending);
        // The two left are the pending job and the listed one; the job without its file is gone,
        // and the foreign one belongs to another user.
        QCOMPARE(awaitTask(world.service->jobsFor(world.userId())).size(), 2);
    }

    void aFailedJobWaitsLongerAfterEachFailure()
    {
        // GIVEN a job whose transfer has failed twice in this run
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        world.transfers.finish(noteId, TransferStatus::failed, 500);
        QVERIFY(world.waitForOutcomes(1));
        awaitTask(world.service->reconcileNow());
        // A reconcile right after the first failure makes no task: the 1 counted here is the
        // original. After 60 seconds the job is due again and the count rises to 2.
        QCOMPARE(world.transfers.enqueued.size(), 1);
        world.clock = world.clock.addSecs(60);
        awaitTask(world.service->reconcileNow());
        QCOMPARE(world.transfers.enqueued.size(), 2);
        world.transfers.finish(noteId, TransferStatus::failed, 500);
        QVERIFY(world.waitForOutcomes(2));
        QCOMPARE(world.job(noteId)->attempts, 2);

        // WHEN reconciled before and after two minutes
        world.clock = world.clock.addSecs(119);
        awaitTask(world.service->reconcileNow());
        QCOMPARE(world.transfers.enqueued.size(), 2);
        world.clock = world.clock.addSecs(1);
        awaitTask(world.service->reconcileNow());

        // THEN the task is made again only after its wait
        QCOMPARE(world.transfers.enqueued.size(), 3);
        QCOMPARE(world.job(noteId)->status, UploadJobStatus::pending);
    }

    void reconcileDoesNothingSignedOut()
    {
        UploadServiceWorld world;
        world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::refuse;
        world.enqueueNote();
        // The transfer service would accept again, so the missing session is all that can keep the
        // count at zero.
        world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::accept;
        world.session.reset();
        awaitTask(world.service->reconcileNow());
        QVERIFY(world.transfers.enqueued.isEmpty());
    }

    void importUploadsEndTheirWait_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<QString>("failure");

        // An empty failure text means that no exception is recorded. That holds for a landed
        // upload, but also for a cancelled or disposed one, which ends with false and no reason.
        QTest::newRow("landed") << "complete" << true << "";
        QTest::newRow("transfer failed") << "failed" << false << "BackgroundUploadException(transfer_failed, task=failed, http=500, kind=failure)";
        QTest::newRow("cancelled") << "cancel" << false << "";
        QTest::newRow("refused") << "refuse" << false << "BackgroundUploadException(enqueue_rejected)";
        QTest::newRow("threw") << "throw" << false << "BackgroundUploadException(enqueue_threw)";
        QTest::newRow("no session") << "signed out" << false << "BackgroundUploadException(no_token)";
        QTest::newRow("disposed") << "dispose" << false << "";
    }

    void importUploadsEndTheirWait()
    {
        QFETCH(QString, ending);
        QFETCH(bool, landed);
        QFETCH(QString, failure);

        UploadServiceWorld world;
        awaitTask(world.service->init());
        if (ending == QLatin1String("refuse"))
            world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::refuse;
        if (ending == QLatin1String("throw"))
            world.transfers.enqueueAnswer = FakeTransferService::EnqueueAnswer::fail;
        if (ending == QLatin1String("signed out"))
            world.session.reset();
        const QString taskId = QStringLiteral("import-1");
        // Empty means that the upload is still waiting, which a plain bool could not tell from an
        // upload that ended with false.
        std::optional<bool> result;
        // The coroutine uses the captures of this lambda after it has been suspended. The lambda
        // is therefore a named local that outlives the wait, and not a temporary called on the
        // spot.
        auto waiting = [&]() -> QCoro::Task<> {
            auto uploading = world.service->uploadImportFile(world.recording(), QStringLiteral("audio/mpeg"),
                                                             world.userId() + QStringLiteral("/imports/1.mp3"), taskId);
            result = co_await std::move(uploading);
        };
        // The task is started but not awaited. Awaiting it here would block the test before it
        // could finish, cancel or dispose the very upload it waits for.
        waiting();
        // Gives the service time to hand the task over, so that the endings below meet an upload
        // that is already waiting. The refused, throwing and signed-out rows need no further push.
        QTest::qWait(20);
        if (ending == QLatin1String("complete"))
            world.transfers.finish(taskId, TransferStatus::complete, 200);
        if (ending == QLatin1String("failed"))
            world.transfers.finish(taskId, TransferStatus::failed, 500, QStringLiteral("busy"));
        if (ending == QLatin1String("cancel"))
            awaitTask(world.service->cancel(taskId));
        if (ending == QLatin1String("dispose"))
            world.service->dispose();
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 2000));

        QCOMPARE(*result, landed);
        const std::optional<BackgroundUploadException> recorded = world.service->takeImportFailure(taskId);
        QCOMPARE(recorded ? recorded->text() : QString(), failure);
        // Taking a failure also removes it, so a second call returns nothing and an old reason
        // cannot be read as that of a later upload.
        QVERIFY(!world.service->takeImportFailure(taskId));
        // Imports keep no job and remove no object before they upload.
        QVERIFY(awaitTask(world.queue.all()).isEmpty());
        QVERIFY(world.removedObjects.isEmpty());
        QVERIFY(world.outcomes.isEmpty());
    }

    void cancelRemovesTheJobWithoutAnOutcome()
    {
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        // Cancelling reaches both sides: the stored job is removed, and the transfer service is
        // told to cancel the task with the same id.
        awaitTask(world.service->cancel(noteId));
        world.settle();
        QVERIFY(!world.job(noteId));
        QCOMPARE(world.transfers.canceled, QStringList{noteId});
        QVERIFY(world.outcomes.isEmpty());
    }

    void hasNativeTasksAnswersTrueWhenItCannotTell()
    {
        UploadServiceWorld world;
        QVERIFY(!awaitTask(world.service->hasNativeTasks()));
        world.enqueueNote();
        QVERIFY(awaitTask(world.service->hasNativeTasks()));
        // The list is emptied first, so the answer true below can come only from the listing that
        // throws. Not knowing counts as having tasks.
        world.transfers.tasks.clear();
        world.transfers.listThrows = true;
        QVERIFY(awaitTask(world.service->hasNativeTasks()));
    }

    void initRunsOnceWithNoticesInTheAppLanguage()
    {
        UploadServiceWorld world;
        // Even when the transfer service throws on start, init() answers true, and the second call
        // does not try again: the count of starts stays at 1.
        world.transfers.startThrows = true;
        QVERIFY(awaitTask(world.service->init()));
        QVERIFY(awaitTask(world.service->init()));
        QCOMPARE(world.transfers.starts, 1);
        QVERIFY(world.transfers.notifications);
        QCOMPARE(world.transfers.notifications->running.title, QStringLiteral("Uploading recording"));
        QCOMPARE(world.transfers.notifications->complete.body, QStringLiteral("available on all your devices"));
        QCOMPARE(world.transfers.notifications->error.title, QStringLiteral("Upload paused"));
        QVERIFY(world.transfers.notifications->progressBar);
    }

    void noOutcomeIsBroadcastAfterDispose()
    {
        UploadServiceWorld world;
        awaitTask(world.service->init());
        const QString noteId = world.enqueueNote();
        // Disposing comes before the transfer ends. The late ending is still reported by the fake,
        // and the service must stay silent about it.
        world.service->dispose();
        world.transfers.finish(noteId, TransferStatus::complete, 200);
        world.settle();
        QVERIFY(world.outcomes.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, which gives the waits an event loop without needing a
// display. The moc file has to be included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestAudioUploadService)
#include "tst_audio_upload_service.moc"
