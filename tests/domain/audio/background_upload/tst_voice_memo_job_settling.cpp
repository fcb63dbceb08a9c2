/*
 * Settles one finalizing voice memo job per table row and checks what is left of it. A real queue
 * in a temporary folder holds the job, while a scripted backend answers for the note's columns and
 * the outbox and records removed objects. Each row then compares three results: whether the job is
 * still queued, whether its object was removed, and what the settled signal reported.
 */
#include "await_task.h"
#include "boxes/box_store.h"
#include "domain/audio/background_upload/upload_access_token.h"
#include "domain/audio/background_upload/voice_memo_job_settling.h"
#include "domain/audio/background_upload/voice_memo_upload_backend.h"
#include "domain/audio/upload_queue/upload_queue.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

enum class Outbox { empty, holdsTheNote, cannotTell };

// Fills the token's need for a session source while never giving a session, so even the "written"
// row has to succeed without one.
class NoSessions : public UploadSessionSource
{
public:
    std::optional<Session> currentSession() const override { return std::nullopt; }
    QCoro::Task<std::optional<Session>> refreshSession() override { co_return std::nullopt; }
};

// The columns' answer and the outbox as the test sets them; the objects removed.
class Backend : public VoiceMemoUploadBackend
{
public:
    VoiceMemoColumnsWrite columns = VoiceMemoColumnsWrite::written;
    Outbox outbox = Outbox::empty;
    QStringList removed;

    QCoro::Task<> removeObject(QString storagePath) override
    {
        removed << storagePath;
        co_return;
    }
    // Both arguments are ignored: the scripted answer holds for whichever note is asked about. The
    // throw reaches the caller when it awaits the task.
    QCoro::Task<bool> noteWaitsInOutbox(QString, QString) override
    {
        if (outbox == Outbox::cannotTell)
            throw std::runtime_error("cache closed");
        co_return outbox == Outbox::holdsTheNote;
    }
    // The arguments are dropped, so these tests don't check which note id, path or duration is
    // written.
    QCoro::Task<VoiceMemoColumnsWrite> writeColumns(QString, QString, double) override { co_return columns; }
};

} // namespace

Q_DECLARE_METATYPE(VoiceMemoColumnsWrite)
Q_DECLARE_METATYPE(Outbox)

// What a landed voice memo's job becomes by the answers of the note's columns and of the outbox.
class TestVoiceMemoJobSettling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFinalizingJobIsSettledByTheAnswers_data()
    {
        QTest::addColumn<VoiceMemoColumnsWrite>("columns");
        QTest::addColumn<Outbox>("outbox");
        QTest::addColumn<bool>("jobKept");
        QTest::addColumn<bool>("objectRemoved");
        QTest::addColumn<bool>("success");
        QTest::newRow("written") << VoiceMemoColumnsWrite::written << Outbox::empty << false << false << true;
        // A failed write says nothing about the note being gone, so job and object both stay,
        // though settled still reports false.
        QTest::newRow("write failed") << VoiceMemoColumnsWrite::failed << Outbox::empty << true << false << false;
        // The only row that loses the object: the note is missing and the outbox doesn't hold it
        // either, so both job and object go.
        QTest::newRow("note gone") << VoiceMemoColumnsWrite::noteMissing << Outbox::empty << false << true << false;
        QTest::newRow("note still in the outbox")
            << VoiceMemoColumnsWrite::noteMissing << Outbox::holdsTheNote << true << false << false;
        // Not knowing counts as still waiting. The same missing note that costs the object when
        // the outbox is empty must keep job and object when the outbox query throws.
        QTest::newRow("outbox cannot tell")
            << VoiceMemoColumnsWrite::noteMissing << Outbox::cannotTell << true << false << false;
    }
    void aFinalizingJobIsSettledByTheAnswers()
    {
        QFETCH(VoiceMemoColumnsWrite, columns);
        QFETCH(Outbox, outbox);
        QFETCH(bool, jobKept);
        QFETCH(bool, objectRemoved);
        QFETCH(bool, success);

        // GIVEN a finalizing job in the queue
        QTemporaryDir dir;
        // The store lies inside dir, which is declared first and therefore destroyed last, so the
        // folder outlasts the store.
        BoxStore boxes(dir.filePath(QStringLiteral("boxes")));
        UploadQueue queue(boxes);
        NoSessions sessions;
        UploadAccessToken token(sessions, {});
        Backend backend;
        backend.columns = columns;
        backend.outbox = outbox;
        VoiceMemoJobSettling settling(queue, token, backend);
        QList<bool> settled;
        // Connected before the job is settled, so a signal sent during that call is caught. Each
        // emission adds an entry, which lets the final comparison notice a second one.
        connect(&settling, &VoiceMemoJobSettling::settled, this,
                [&settled](const UploadJob &, bool landed) { settled << landed; });
        UploadJob job;
        job.taskId = job.noteId = QStringLiteral("22222222-2222-4222-8222-222222222222");
        job.kind = UploadKind::voiceMemo;
        job.userId = QStringLiteral("u");
        job.storagePath = QStringLiteral("u/voice_memos/") + job.noteId + QStringLiteral(".m4a");
        job.status = UploadJobStatus::finalizing;
        // The job has to be stored first; otherwise the rows that expect a dropped job would pass
        // without anything being dropped.
        awaitTask(queue.put(job));

        // WHEN it is settled
        awaitTask(settling.finalizeAndSettle(job));

        // THEN it is kept or dropped, with or without its object, and settled once
        const std::optional<UploadJob> stored = awaitTask(queue.get(job.taskId));
        // Read back from the queue, since the local job would not show a removal or a changed
        // status.
        QCOMPARE(stored.has_value(), jobKept);
        if (stored)
            QCOMPARE(stored->status, UploadJobStatus::finalizing);
        // Compares the whole list, so a wrong path, a second removal or an unexpected one fails.
        // For "note gone" it holds just the job's storagePath, "u/voice_memos/" plus the note id
        // and ".m4a".
        QCOMPARE(backend.removed, objectRemoved ? QStringList{job.storagePath} : QStringList());
        QCOMPARE(settled, QList<bool>{success});
    }
};

QTEST_GUILESS_MAIN(TestVoiceMemoJobSettling)
#include "tst_voice_memo_job_settling.moc"
