/*
 * Checks how upload jobs are kept as JSON in the "background_uploads" box and read back through
 * UploadQueue. Records are built from one complete map, with single fields removed or replaced.
 * Some are written straight into the box, past the queue, to get malformed data in; others go
 * through put(). Each test has its own temporary folder, and the queue's clock is fixed at
 * kQueueNow, so a creation time filled in on reading can be recognised.
 */
#include "domain/audio/upload_queue/upload_queue.h"

#include "await_task.h"
#include "boxes/box_store.h"
#include "logging/log.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Differs from the creation time in complete(), so a job carrying this value can only have got it
// as a fallback.
const Timestamp kQueueNow = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000, false);

// Status, attempts and isMp3 are set to something other than their fallbacks (pending, 0, false),
// so a field that was not read would show.
QJsonObject complete(const QString &taskId)
{
    return QJsonObject{{"taskId", taskId},          {"kind", "voiceMemo"},       {"noteId", taskId},
                       {"userId", "u1"},            {"localPath", "/d/a.m4a"},   {"storagePath", "u1/voice_memos/a.m4a"},
                       {"durationSeconds", 12.5},   {"isMp3", true},             {"status", "finalizing"},
                       {"attempts", 2},             {"createdAt", "2025-03-01T09:15:02.123"}};
}

QJsonObject without(QJsonObject map, const QStringList &keys)
{
    for (const QString &key : keys)
        map.remove(key);
    return map;
}

// Works on its own copy, so calls can be nested and the caller's map stays as it was. A key that
// already exists is overwritten.
QJsonObject with(QJsonObject map, const QString &key, const QJsonValue &value)
{
    map.insert(key, value);
    return map;
}

} // namespace

class TestUploadQueue : public QObject
{
    Q_OBJECT

private slots:
    // Separates fields that have a fallback from those that make a record unreadable. A missing
    // status, attempt count, isMp3 or creation time is filled in; a missing note id, a duration
    // stored as text or a null local path rejects the whole record.
    void readsStoredRecords_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("isMp3");
        QTest::addColumn<bool>("createdNow");
        QTest::addColumn<bool>("audioImport");
        QTest::newRow("complete") << complete("t") << true << "finalizing" << 2 << true << false << false;
        QTest::newRow("missing status, attempts, isMp3 and createdAt")
            << without(complete("t"), {"status", "attempts", "isMp3", "createdAt"}) << true << "pending" << 0 << false << true
            << false;
        // An unknown status reads as pending but doesn't reset the rest: the 2 attempts stay. An
        // unknown kind is not taken for an import.
        QTest::newRow("unmatched kind and status")
            << with(with(complete("t"), "kind", "podcast"), "status", "done") << true << "pending" << 2 << true << false << false;
        QTest::newRow("an import") << with(complete("t"), "kind", "audioImport") << true << "finalizing" << 2 << true << false << true;
        // The fraction is cut off, not rounded: 3.7 gives 3 attempts.
        QTest::newRow("a real attempts count") << with(complete("t"), "attempts", 3.7) << true << "finalizing" << 3 << true << false
                                               << false;
        QTest::newRow("a createdAt that does not parse")
            << with(complete("t"), "createdAt", "soon") << true << "finalizing" << 2 << true << true << false;
        QTest::newRow("a failed job") << with(complete("t"), "status", "failed") << true << "failed" << 2 << true << false << false;
        // In the unreadable rows the columns after the flag are only fillers; the test returns
        // before it compares them.
        QTest::newRow("no note id") << without(complete("t"), {"noteId"}) << false << "" << 0 << false << false << false;
        QTest::newRow("a duration as text") << with(complete("t"), "durationSeconds", "12") << false << "" << 0 << false << false
                                            << false;
        QTest::newRow("a null local path") << with(complete("t"), "localPath", QJsonValue()) << false << "" << 0 << false << false
                                           << false;
    }
    void readsStoredRecords()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(bool, readable);
        QFETCH(QString, status);
        QFETCH(int, attempts);
        QFETCH(bool, isMp3);
        QFETCH(bool, createdNow);
        QFETCH(bool, audioImport);
        QStringList logged;
        setLogSink([&logged](const QString &line) { logged.append(line); });
        QTemporaryDir folder;
        BoxStore boxes(folder.path());
        // Written directly to the box, because put() takes a finished job and could not store
        // these broken maps. The box name and key have to match what the queue reads.
        awaitTask(awaitTask(boxes.openBox("background_uploads"))->put("t", stored));
        UploadQueue queue(boxes, [] { return kQueueNow; });
        const std::optional<UploadJob> job = awaitTask(queue.get("t"));
        const QList<UploadJob> all = awaitTask(queue.all());
        // The sink refers to the local list, so it is removed before the first comparison: a
        // failing QCOMPARE returns from the function at once and would leave the sink with a
        // dangling reference.
        setLogSink({});
        QCOMPARE(job.has_value(), readable);
        QCOMPARE(all.size(), readable ? 1 : 0);
        if (!readable) {
            // Skipped with a log line, and left where it was.
            QVERIFY(!logged.filter("[UploadQueue] skipped an unreadable record: ").isEmpty());
            QVERIFY(awaitTask(boxes.openBox("background_uploads"))->containsKey("t"));
            return;
        }
        QCOMPARE(uploadJobStatusName(job->status), status);
        QCOMPARE(job->attempts, attempts);
        QCOMPARE(job->isMp3, isMp3);
        QCOMPARE(job->createdAt == kQueueNow, createdNow);
        QCOMPARE(job->kind == UploadKind::audioImport, audioImport);
    }

    void storedFormRoundTrips()
    {
        const UploadJob job = UploadJob::fromMap(complete("t"), kQueueNow);
        // Equality of the whole map also fixes the form of the time: the milliseconds stay and no
        // zone is added.
        QCOMPARE(job.toMap(), complete("t"));
        // Without a second argument the attempt count is carried over; the next line passes 3 and
        // replaces it.
        QCOMPARE(job.copyWith(UploadJobStatus::failed).attempts, 2);
        QCOMPARE(job.copyWith(UploadJobStatus::failed, 3).attempts, 3);
    }

    void allListsNewestFirstAndPutReplaces()
    {
        // GIVEN three jobs, one of them put twice, and a record that cannot be read
        QTemporaryDir folder;
        BoxStore boxes(folder.path());
        UploadQueue queue(boxes, [] { return kQueueNow; });
        UploadJob older
            = UploadJob::fromMap(with(complete("older"), "createdAt", "2025-01-01T00:00:00.000"), kQueueNow);
        UploadJob newest
            = UploadJob::fromMap(with(complete("newest"), "createdAt", "2025-06-01T00:00:00.000"), kQueueNow);
        UploadJob middle
            = UploadJob::fromMap(with(complete("middle"), "createdAt", "2025-03-01T00:00:00.000"), kQueueNow);
        // Stored in neither ascending nor descending order of creation, so the order checked below
        // can't come from the order of the puts.
        awaitTask(queue.put(older));
        awaitTask(queue.put(newest));
        awaitTask(queue.put(middle));
        // Has the same task id as the job before it, so it replaces that one instead of adding a
        // fourth.
        awaitTask(queue.put(middle.copyWith(UploadJobStatus::failed, 4)));
        // A bare number instead of an object, stored past the queue. all() has to skip it and
        // still return the other three.
        awaitTask(awaitTask(boxes.openBox("background_uploads"))->put("broken", QJsonValue(7)));
        // THEN all() gives the readable ones, newest first, with the replacement
        const QList<UploadJob> all = awaitTask(queue.all());
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].taskId, QStringLiteral("newest"));
        QCOMPARE(all[1].taskId, QStringLiteral("middle"));
        QCOMPARE(all[1].status, UploadJobStatus::failed);
        QCOMPARE(all[1].attempts, 4);
        QCOMPARE(all[2].taskId, QStringLiteral("older"));
        // AND remove deletes the key
        awaitTask(queue.remove("middle"));
        QCOMPARE(awaitTask(queue.get("middle")), std::nullopt);
        // AND a queue opened afresh reads the same
        UploadQueue again(boxes, [] { return kQueueNow; });
        // "newest" and "older" remain; the broken record is skipped again. This queue shares the
        // BoxStore but not the first queue's memory, so the jobs must come from the box.
        QCOMPARE(awaitTask(again.all()).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUploadQueue)
#include "tst_upload_queue.moc"
