/*
 * Checks which voice memos count as not yet sent, first through the plain rule on hand-made
 * inputs, then through UnsentRecordings with in-memory sources. A World holds the queue, local
 * files, save states, outbox and server rows that a test sets, and records the server calls,
 * reconciles and retries that come back. The clock is fixed at kNow, so ages are exact. Tests fill
 * the World before calling check() or sendAll(), since the sources read it when asked.
 */
#include "await_task.h"
#include "coro/next_emission.h"
#include "domain/audio/unsent/unsent_recordings.h"
#include "domain/audio/unsent/unsent_rule.h"
#include "test_gate.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const Timestamp kNow = Timestamp::fromUsecsSinceEpoch(1'800'000'000'000'000);

// The widening to qint64 comes before the multiplication: a minute is 60,000,000 microseconds, so
// from 36 minutes on the product would overflow a 32-bit int. minutesAgo(120) lies 7,200,000,000
// microseconds before kNow.
Timestamp minutesAgo(int minutes)
{
    return Timestamp::fromUsecsSinceEpoch(kNow.usecsSinceEpoch() - qint64(minutes) * 60'000'000);
}

// The empty string of the data rows isn't in the table and gives no step. Neither does a misspelt
// name, so a typing error in a row would silently test the case without a save state.
std::optional<VoiceMemoSaveStep> stepNamed(const QString &name)
{
    static const QHash<QString, VoiceMemoSaveStep> steps{{"cleaning", VoiceMemoSaveStep::cleaning},
        {"uploading", VoiceMemoSaveStep::uploading}, {"uploaded", VoiceMemoSaveStep::uploaded},
        {"notUploaded", VoiceMemoSaveStep::notUploaded}, {"failed", VoiceMemoSaveStep::failed}};
    if (!steps.contains(name))
        return std::nullopt;
    return steps.value(name);
}

// The base row has no audio path, and its texts are empty or only spaces, so blank text must not
// count as a transcript. Each kind changes one field; "blank", like any unlisted kind, leaves the
// row as it is.
QJsonObject rowNamed(const QString &id, const QString &kind)
{
    QJsonObject row{{"id", id}, {"audio_storage_path", QJsonValue::Null}, {"original_text", ""}, {"refined_text", "  "},
                    {"transcription_status", "none"}};
    if (kind == QLatin1String("audio"))
        row.insert("audio_storage_path", "u/voice_memos/" + id + ".m4a");
    else if (kind == QLatin1String("text"))
        row.insert("original_text", "hello");
    else if (kind == QLatin1String("awaiting"))
        row.insert("transcription_status", "awaiting");
    return row;
}

UploadJob jobOf(const QString &noteId, Timestamp createdAt)
{
    UploadJob job;
    job.taskId = noteId;
    job.noteId = noteId;
    job.userId = QStringLiteral("u");
    job.createdAt = createdAt;
    return job;
}

LocalAudioEntry entryOf(const QString &noteId, Timestamp createdAt)
{
    LocalAudioEntry entry;
    entry.noteId = noteId;
    entry.createdAt = createdAt;
    return entry;
}

// The four sources of an answer, as the test sets them, and what the backend and the retries were asked.
struct World
{
    QList<UploadJob> jobs;
    QList<LocalAudioEntry> entries;
    UnsentRecordings::SaveStates saves;
    QSet<QString> outbox;
    QList<QJsonObject> rows;
    // Makes audioRows() throw. The call is still counted in serverCalls, because the count goes up
    // first.
    bool serverFails = false;
    int serverCalls = 0;
    QStringList retried;
    int reconciles = 0;
    bool holdRetries = false;
    test::TestGate gate;
    // Declared last so that it is destroyed first: its sources and sending hold references to this
    // World. For the same reason a World has to stay at its address.
    std::unique_ptr<UnsentRecordings> unsent;

    // The world's four sources and its backend as the check sees them. Copies are returned: this QCoro moves
    // from an lvalue given to co_return, which would empty the world.
    class Sources : public UnsentSources
    {
    public:
        explicit Sources(World &world)
            : m_world(world)
        {
        }
        QCoro::Task<QList<UploadJob>> queuedJobs(QString) override { co_return QList<UploadJob>(m_world.jobs); }
        QCoro::Task<QList<LocalAudioEntry>> localEntries() override { co_return QList<LocalAudioEntry>(m_world.entries); }
        RecordingSaveStates saveStates() const override { return m_world.saves; }
        QCoro::Task<QSet<QString>> outboxPendingNoteIds(QString) override { co_return QSet<QString>(m_world.outbox); }
        // The asked ids are ignored and all of the test's rows come back. As this is a coroutine,
        // the exception reaches whoever awaits the task instead of leaving the call itself.
        QCoro::Task<QList<QJsonObject>> audioRows(QStringList) override
        {
            ++m_world.serverCalls;
            if (m_world.serverFails)
                throw std::runtime_error("offline");
            co_return QList<QJsonObject>(m_world.rows);
        }

    private:
        World &m_world;
    };

    // The world's reconciles and retries.
    class Sending : public UnsentSending
    {
    public:
        explicit Sending(World &world)
            : m_world(world)
        {
        }
        QCoro::Task<> reconcileUploads() override
        {
            ++m_world.reconciles;
            co_return;
        }
        QCoro::Task<> retryUpload(QString noteId) override { return retry(&m_world, noteId); }

    private:
        World &m_world;
    };

    World()
    {
        unsent = std::make_unique<UnsentRecordings>(std::make_unique<Sources>(*this), std::make_unique<Sending>(*this),
                                                    [] { return kNow; });
    }

    // The order list gets an id only the first time, so setting a save again changes its step but
    // neither moves nor duplicates it.
    void setSave(const QString &noteId, VoiceMemoSaveStep step)
    {
        if (!saves.states.contains(noteId))
            saves.order.append(noteId);
        saves.states.insert(noteId, VoiceMemoSaveState::at(step));
    }

    // The id is taken by value so that it lives in the coroutine while the retry is suspended.
    static QCoro::Task<> retry(World *world, QString noteId)
    {
        // Noted before the wait, so a retry that is being held already shows in the list.
        world->retried.append(noteId);
        // Once the gate is open, later retries go straight through; they would otherwise wait for
        // a signal that has already been emitted.
        if (world->holdRetries && !world->gate.isOpen) {
            auto opening = nextEmission(&world->gate, &test::TestGate::opened);
            co_await opening;
        }
    }
};

} // namespace

class TestUnsentRecordings : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin down which fact wins. Stored audio or text settles a memo as sent, even with a
    // job queued or an outbox entry. A row with neither is unsent at any age, but an awaiting row
    // needs a job or a save state. Without a row, an outbox entry, a running save or an age under
    // an hour makes it unsent.
    void unsentRecordingIds_data()
    {
        QTest::addColumn<int>("localAge");  // minutes; -1: no local entry
        QTest::addColumn<int>("queuedAge"); // minutes; -1: no queued job
        QTest::addColumn<QString>("save");  // a save step, or "" for none
        QTest::addColumn<QString>("row");   // "none", "blank", "audio", "text", "awaiting"
        QTest::addColumn<bool>("inOutbox");
        QTest::addColumn<bool>("unsent");

        // A failed save outweighs a local file only 5 minutes old; in the next row a queued job
        // turns the answer round.
        QTest::newRow("failed and not queued") << 5 << -1 << "failed" << "none" << false << false;
        QTest::newRow("failed but queued") << -1 << 5 << "failed" << "none" << false << true;
        QTest::newRow("cleaning, no row, old take") << 300 << -1 << "cleaning" << "none" << false << true;
        QTest::newRow("uploading, no row") << -1 << -1 << "uploading" << "none" << false << true;
        QTest::newRow("no row, saved 10 minutes ago") << 10 << -1 << "" << "none" << false << true;
        // The limit itself is outside: at exactly 60 minutes the memo no longer counts as unsent.
        QTest::newRow("no row, saved exactly an hour ago") << 60 << -1 << "" << "none" << false << false;
        QTest::newRow("no row, saved two hours ago") << 120 << -1 << "" << "none" << false << false;
        // One recent time is enough: the file is 120 minutes old, but the job was queued 10
        // minutes ago.
        QTest::newRow("no row, queued after an old take") << 120 << 10 << "" << "none" << false << true;
        // Unlike cleaning and uploading, which count at any age, a save that ended as not uploaded
        // doesn't lift the one-hour limit.
        QTest::newRow("no row, not uploaded, old") << 120 << -1 << "notUploaded" << "none" << false << false;
        QTest::newRow("audio path, still queued") << -1 << 5 << "" << "audio" << false << false;
        QTest::newRow("transcript text") << 5 << -1 << "" << "text" << false << false;
        QTest::newRow("awaiting, no job, no save") << 5 << -1 << "" << "awaiting" << false << false;
        QTest::newRow("awaiting with a job") << 5 << 5 << "" << "awaiting" << false << true;
        QTest::newRow("awaiting with a save state") << 5 << -1 << "notUploaded" << "awaiting" << false << true;
        QTest::newRow("row without audio or text") << 500 << -1 << "" << "blank" << false << true;
        QTest::newRow("still in the outbox, two hours old") << 120 << -1 << "" << "none" << true << true;
        QTest::newRow("in the outbox but stored already") << 120 << -1 << "" << "audio" << true << false;
    }
    void unsentRecordingIds()
    {
        QFETCH(int, localAge);
        QFETCH(int, queuedAge);
        QFETCH(QString, save);
        QFETCH(QString, row);
        QFETCH(bool, inOutbox);
        QFETCH(bool, unsent);
        const QString id = QStringLiteral("n1");
        UnsentInputs in;
        in.now = kNow;
        if (localAge >= 0) {
            in.local.insert(id, minutesAgo(localAge));
            in.localOrder.append(id);
        }
        if (queuedAge >= 0) {
            in.queued.insert(id, minutesAgo(queuedAge));
            in.queuedOrder.append(id);
        }
        if (const std::optional<VoiceMemoSaveStep> step = stepNamed(save)) {
            in.saveStates.insert(id, VoiceMemoSaveState::at(*step));
            in.saveOrder.append(id);
        }
        // "none" leaves the server without an entry for the memo, which is a different case from a
        // "blank" row that exists but is empty.
        if (row != QLatin1String("none"))
            in.server.insert(id, NoteAudioState::fromRow(rowNamed(id, row)));
        if (inOutbox)
            in.outboxPending.insert(id);

        // The namespace has to be written out, because this test method has the same name and
        // would hide the function under test.
        QCOMPARE(corvella::unsentRecordingIds(in), unsent ? QStringList{id} : QStringList{});
    }

    void candidatesAreQueuedThenLocalThenPendingSaves()
    {
        UnsentInputs in;
        in.queuedOrder = {"q1", "both"};
        in.localOrder = {"both", "l1"};
        in.saveOrder = {"s-done", "s-kept", "l1"};
        in.saveStates = {{"s-done", VoiceMemoSaveState::at(VoiceMemoSaveStep::uploaded)},
                         {"s-kept", VoiceMemoSaveState::at(VoiceMemoSaveStep::notUploaded)},
                         {"l1", VoiceMemoSaveState::at(VoiceMemoSaveStep::uploading)}};
        // "both" appears once, at its queued place. From the saves, "s-done" drops out as uploaded
        // and "l1" is already listed, which leaves "s-kept".
        QCOMPARE(unsentCandidates(in), (QStringList{"q1", "both", "l1", "s-kept"}));
    }

    void nothingToAskAboutAsksNobody()
    {
        World world;
        world.setSave("done", VoiceMemoSaveStep::uploaded);
        // The only save is already uploaded, so there are no candidates, and the empty answer is
        // certain without a server call.
        QCOMPARE(awaitTask(world.unsent->check("u")), (UnsentCheck{true, {}}));
        QCOMPARE(world.serverCalls, 0);
    }

    void aMemoWaitingInTheOutboxIsReportedWhateverItsAge()
    {
        // GIVEN a memo recorded offline two hours ago, its note row still in the outbox, and an old one stored
        World world;
        // Both are past the one-hour limit, so age can't report either of them; the outbox has to
        // decide for "offline" and the stored row for "stored".
        world.entries = {entryOf("offline", minutesAgo(120)), entryOf("stored", minutesAgo(120))};
        world.outbox = {"offline"};
        world.rows = {rowNamed("stored", "audio")};

        // WHEN sign-out asks
        const UnsentCheck answer = awaitTask(world.unsent->check("u"));

        // THEN the offline memo is reported, for certain
        QCOMPARE(answer, (UnsentCheck{true, {"offline"}}));
    }

    void aFailedServerCheckAnswersOnlyWhatIsSure()
    {
        World world;
        world.jobs = {jobOf("queued", minutesAgo(1))};
        world.entries = {entryOf("local-only", minutesAgo(1)), entryOf("offline", minutesAgo(200))};
        world.outbox = {"offline"};
        world.setSave("saving", VoiceMemoSaveStep::cleaning);
        world.setSave("kept", VoiceMemoSaveStep::notUploaded);
        world.setSave("refused", VoiceMemoSaveStep::failed);
        world.serverFails = true;

        const UnsentCheck answer = awaitTask(world.unsent->check("u"));

        QVERIFY(!answer.certain);
        // "local-only" is left out although it is a minute old: without the server nobody knows
        // whether its row exists. "refused" is left out because its save failed and no job is
        // queued. The rest follow the candidate order: queued, local, saves.
        QCOMPARE(answer.ids, (QStringList{"queued", "offline", "saving", "kept"}));
    }

    void sendAllRetriesOnlyWhatNothingElseFinishes()
    {
        World world;
        world.jobs = {jobOf("queued", minutesAgo(1))};
        world.entries = {entryOf("local", minutesAgo(1)), entryOf("saving", minutesAgo(1))};
        world.setSave("saving", VoiceMemoSaveStep::uploading);
        world.setSave("kept", VoiceMemoSaveStep::notUploaded);
        // This row exists but holds no audio or text, so "kept" is unsent whatever its age.
        world.rows = {rowNamed("kept", "blank")};

        awaitTask(world.unsent->sendAll("u", true));

        QCOMPARE(world.reconciles, 1);
        // "queued" already has an upload job and "saving" is still uploading, so neither is
        // retried. That leaves "local", which has only its file, and "kept", whose save ended
        // without an upload.
        QCOMPARE(world.retried, (QStringList{"local", "kept"}));
    }

    // With the server failing, the check is not certain, so sendAll() neither reconciles nor
    // retries, even for a memo the check would still list.
    void sendAllDoesNothingOnAGuess()
    {
        World world;
        world.setSave("kept", VoiceMemoSaveStep::notUploaded);
        world.serverFails = true;
        awaitTask(world.unsent->sendAll("u"));
        QVERIFY(world.retried.isEmpty());
        QCOMPARE(world.reconciles, 0);
    }

    void oneSendAllAtATime()
    {
        // GIVEN a sendAll held in its first retry
        World world;
        world.holdRetries = true;
        world.setSave("a", VoiceMemoSaveStep::notUploaded);
        world.setSave("b", VoiceMemoSaveStep::notUploaded);
        world.rows = {rowNamed("a", "blank"), rowNamed("b", "blank")};
        // The task runs at once up to its first real wait, so "a" is recorded without anything
        // being awaited. "b" is absent because retries go one after the other.
        QCoro::Task<> first = world.unsent->sendAll("u");
        QCOMPARE(world.retried, QStringList{"a"});

        // WHEN a second one is asked meanwhile, THEN it returns at once without retrying anything
        QCoro::Task<> second = world.unsent->sendAll("u");
        QVERIFY(second.isReady());
        QCOMPARE(world.retried, QStringList{"a"});

        // AND after the first ends, a new call runs again
        world.gate.open();
        // Tasks can only be moved. Awaiting the first one here lets it finish "b" and end before
        // sendAll() is called again.
        awaitTask(std::move(first));
        QCOMPARE(world.retried, (QStringList{"a", "b"}));
        awaitTask(world.unsent->sendAll("u"));
        // Retries in this World only record the id and change no state, so both memos are still
        // unsent and are retried a second time.
        QCOMPARE(world.retried, (QStringList{"a", "b", "a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestUnsentRecordings)
#include "tst_unsent_recordings.moc"
