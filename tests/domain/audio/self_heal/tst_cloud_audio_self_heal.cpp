/*
 * Drives whole self-heal passes against fakes and checks what each pass counted, reported, queued
 * and sent as an event. A test fills a HealWorld, runs a pass through it, then reads back what the
 * fakes recorded. Sources answers the pass's questions from the world's fields and Actions writes
 * the pass's orders into them, so both work on the same HealWorld and need it alive whenever they
 * are called. Steps named in holdAt can be stopped at a StepGate, which lets a test destroy the
 * self-heal in the middle of a pass. Each fake reads or writes the world before it waits, never
 * after.
 */
#include "await_task.h"
#include "coro/next_emission.h"
#include "domain/audio/self_heal/cloud_audio_self_heal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Used both as the bitrate the pass is told and to size the fake playback copies, so the two
// cannot drift apart. At 64 kbit/s a second of audio is 64 * 125 = 8,000 bytes.
constexpr int kKbps = 64;

// Holds the step of a pass the test names until open().
class StepGate : public QObject
{
    Q_OBJECT
public:
    // Remembers the opening, because a step that arrives after the signal was emitted would
    // otherwise wait for it forever.
    bool isOpen = false;
    void open()
    {
        // Set before the signal goes out, so code that runs from the signal and reaches the gate
        // again finds it open.
        isOpen = true;
        emit opened();
    }

signals:
    void opened();
};

// The arguments of one enqueueUpload call. The fake fills it by position, so the order of the
// fields has to match the order in that call.
struct Enqueued
{
    QString noteId;
    QString path;
    double seconds = 0;
    bool isMp3 = false;
};

// A self-heal pass over a backend list, a local store of real files and an upload queue the test controls.
struct HealWorld
{
    // Declared before the other members, so the folder with the audio files is removed only after
    // they are destroyed.
    QTemporaryDir dir;
    QList<MissingAudio> listed;
    bool fetchFails = false;
    // Counts the calls that throw as well, since the count goes up before fetchFails is looked at.
    int fetches = 0;
    // Keyed by note id. A note without a key has no local entry, which is a different case from an
    // entry whose file is gone.
    QHash<QString, LocalAudioEntry> entries;
    QHash<QString, QString> foundOnDisk;
    bool unmetered = true;
    QSet<QString> queued;
    bool enqueueThrows = false;
    QList<Enqueued> enqueued;
    // Unset until the pass reports, so a report of an empty set can be told from no report at all.
    std::optional<QSet<QString>> reported;
    QList<QVariantMap> events;
    // Called as the pass reads a note's local entry.
    std::function<void()> duringPass;
    // The step that waits for the gate: "connection check", "queue listing", "local entry", "disk search",
    // "enqueue"; none when empty.
    QString holdAt;
    // Shared, because a held step keeps its own reference: the gate has to outlive the world if
    // the world goes while the step waits.
    std::shared_ptr<StepGate> gate = std::make_shared<StepGate>();
    // Declared last and so destroyed first, while the fields its sources and actions refer to
    // still exist.
    std::unique_ptr<CloudAudioSelfHeal> heal;

    // Ends at once unless the step is the one held. A coroutine of its own that touches neither the world's
    // fakes nor the pass, since both may be gone when the gate opens.
    QCoro::Task<> hold(const QString &step) { return passGate(holdAt == step ? gate : nullptr); }
    // Static and with the gate taken by value, so the waiting coroutine's frame owns all it needs
    // and holds no pointer to the world.
    static QCoro::Task<> passGate(std::shared_ptr<StepGate> held)
    {
        // A step that is not held gets a null gate and ends here without suspending, as does a
        // held step once the gate is open.
        if (!held || held->isOpen)
            co_return;
        auto opening = nextEmission(held.get(), &StepGate::opened);
        co_await opening;
    }

    // The world's list, local store, connection and queue as the pass sees them.
    class Sources : public SelfHealSources
    {
    public:
        explicit Sources(HealWorld &world)
            : m_world(world)
        {
        }
        QCoro::Task<QList<MissingAudio>> fetchMissing() override
        {
            // Counted before the possible throw, so a failed server call still shows up as one
            // fetch.
            ++m_world.fetches;
            if (m_world.fetchFails)
                throw std::runtime_error("503");
            co_return QList<MissingAudio>(m_world.listed);
        }
        QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) override
        {
            // Runs before the entry is read and before any wait, so the hook acts while the pass
            // is certainly under way.
            if (m_world.duringPass)
                m_world.duringPass();
            // The answer is copied into a local before the hold. When the gate opens this object
            // and the world may be gone, so after the wait only the coroutine's own locals may be
            // used. The other held sources follow the same order.
            std::optional<LocalAudioEntry> entry;
            if (m_world.entries.contains(noteId))
                entry = m_world.entries.value(noteId);
            co_await m_world.hold(QStringLiteral("local entry"));
            co_return entry;
        }
        // The duration passed in is ignored: whether a recording is found depends on the note id
        // alone.
        QCoro::Task<std::optional<QString>> findRecording(QString noteId, double) override
        {
            std::optional<QString> found;
            if (m_world.foundOnDisk.contains(noteId))
                found = m_world.foundOnDisk.value(noteId);
            co_await m_world.hold(QStringLiteral("disk search"));
            co_return found;
        }
        QCoro::Task<bool> isUnmetered() override
        {
            const bool unmetered = m_world.unmetered;
            co_await m_world.hold(QStringLiteral("connection check"));
            co_return unmetered;
        }
        QCoro::Task<QSet<QString>> queuedNoteIds() override
        {
            QSet<QString> queued(m_world.queued);
            co_await m_world.hold(QStringLiteral("queue listing"));
            co_return queued;
        }
        int uploadAudioKbps() const override { return kKbps; }

    private:
        HealWorld &m_world;
    };

    // The world's upload queue, report and analytics as the pass sees them.
    class Actions : public SelfHealActions
    {
    public:
        explicit Actions(HealWorld &world)
            : m_world(world)
        {
        }
        QCoro::Task<> enqueueUpload(QString noteId, QString path, double seconds, bool isMp3) override
        {
            // Throws before anything is recorded, so a refused upload leaves the enqueued list
            // empty.
            if (m_world.enqueueThrows)
                throw std::runtime_error("signed out");
            // Recorded before the hold, so an upload held at "enqueue" already counts as asked
            // for. The last row of theSelfHealMayGoWhileAStepWaits expects 1 for this reason.
            m_world.enqueued.append({noteId, path, seconds, isMp3});
            co_await m_world.hold(QStringLiteral("enqueue"));
        }
        // Keeps only the latest report, whereas trackResult keeps every event so that a test can
        // count them.
        void reportMissing(QSet<QString> ids) override { m_world.reported = ids; }
        void trackResult(QVariantMap params) override { m_world.events.append(params); }

    private:
        HealWorld &m_world;
    };

    // The sources and actions keep a reference to this object, so a world has to stay where it was
    // built and must not be copied or moved.
    HealWorld()
    {
        heal = std::make_unique<CloudAudioSelfHeal>(std::make_unique<Sources>(*this), std::make_unique<Actions>(*this));
    }

    // Writes real bytes because the size of a file matters to the pass. The file is closed when
    // this returns, so its full length is on disk before a pass looks at it. An existing file of
    // that name is overwritten.
    QString file(const QString &name, qsizetype bytes) const
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write test file");
        out.write(QByteArray(bytes, 'a'));
        return path;
    }

    // The note's entry as the local store keeps it: "raw only", "complete copy", "short copy", "gone".
    void storeEntry(const QString &noteId, const QString &kind, double seconds)
    {
        LocalAudioEntry entry;
        entry.noteId = noteId;
        entry.durationSeconds = seconds;
        entry.filePath = dir.filePath(noteId + QStringLiteral(".m4a"));
        // The entry gets its path in every case. For "gone" the file is not written, which leaves
        // an entry pointing at nothing.
        if (kind != QLatin1String("gone"))
            file(noteId + QStringLiteral(".m4a"), 4096);
        // Kilobits per second times 125 gives bytes per second, so an 8 second note gets 8 * 64 *
        // 125 = 64,000 bytes, the full length at that bitrate.
        if (kind == QLatin1String("complete copy"))
            file(noteId + QStringLiteral(".playback.mp3"), qsizetype(seconds * kKbps * 125));
        // 100 bytes is far too little for the durations used here: 8 seconds would need about
        // 64,000. It stands for a copy whose writing was cut off.
        if (kind == QLatin1String("short copy"))
            file(noteId + QStringLiteral(".playback.mp3"), 100);
        entries.insert(noteId, entry);
    }

    // Waits for the pass to end. An unset result means the pass did not run to an answer, while a
    // result full of zeros means it ran and found nothing.
    std::optional<SelfHealResult> pass(bool force = false) { return awaitTask(heal->runPass(force)); }
};

} // namespace

class TestCloudAudioSelfHeal : public QObject
{
    Q_OBJECT

private slots:
    // A pass that got the list and left no note waiting closes the gate for later unforced passes.
    // A failed server call or a note left waiting keeps it open, and force goes through either
    // way.
    void passesAreGated_data()
    {
        QTest::addColumn<QString>("before"); // "nothing", "empty list", "left waiting", "all queued", "fetch failed"
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("runs");
        QTest::newRow("first pass") << "nothing" << false << true;
        QTest::newRow("list received, nothing waiting") << "empty list" << false << false;
        QTest::newRow("list received, nothing waiting, forced") << "empty list" << true << true;
        QTest::newRow("queued everything") << "all queued" << false << false;
        QTest::newRow("notes left waiting") << "left waiting" << false << true;
        QTest::newRow("notes left waiting, forced") << "left waiting" << true << true;
        QTest::newRow("server call failed") << "fetch failed" << false << true;
    }
    void passesAreGated()
    {
        QFETCH(QString, before);
        QFETCH(bool, force);
        QFETCH(bool, runs);
        HealWorld world;
        // For "nothing" the preparing pass is skipped, so the measured pass is the first one of
        // this self-heal.
        if (before != QLatin1String("nothing")) {
            world.fetchFails = before == QLatin1String("fetch failed");
            // The other two cases keep the list empty: "empty list" receives it that way, and
            // "fetch failed" never receives it.
            if (before == QLatin1String("left waiting") || before == QLatin1String("all queued")) {
                world.listed = {{QStringLiteral("n1"), 5}};
                world.storeEntry(QStringLiteral("n1"), QStringLiteral("raw only"), 5);
                // The only difference between the two cases: over an unmetered connection the note
                // is queued, over a metered one it is left waiting.
                world.unmetered = before == QLatin1String("all queued");
            }
            // Not wrapped in a catch, so the "fetch failed" row also relies on the server error
            // staying inside the pass.
            world.pass();
            world.fetchFails = false;
        }
        // Taken after the preparing pass, so the difference below belongs to the measured pass
        // alone.
        const int fetchesBefore = world.fetches;

        const std::optional<SelfHealResult> result = world.pass(force);

        QCOMPARE(bool(result), runs);
        // A pass that is turned away must not reach the server at all, not merely return no
        // result.
        QCOMPARE(world.fetches - fetchesBefore, runs ? 1 : 0);
    }

    // Every row has one listed note of 20 seconds, while a stored entry says 8. The seconds column
    // therefore shows where the duration came from: 8 from the entry, 20 from the list.
    void eachNoteIsDecided_data()
    {
        QTest::addColumn<QString>("entry");     // "none" or a storeEntry kind
        QTest::addColumn<bool>("foundOnDisk"); // findRecording finds "<id>.found.m4a"
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("unmetered");
        QTest::addColumn<bool>("enqueueThrows");
        QTest::addColumn<QString>("counted");  // the one count that rises besides missing
        QTest::addColumn<QString>("uploaded"); // "copy", "raw", "found" or "" for nothing queued
        QTest::addColumn<double>("seconds");

        QTest::newRow("complete playback copy") << "complete copy" << false << false << true << false << "queued" << "copy" << 8.0;
        QTest::newRow("short playback copy: the raw take") << "short copy" << false << false << true << false << "queued" << "raw" << 8.0;
        QTest::newRow("raw take only") << "raw only" << false << false << true << false << "queued" << "raw" << 8.0;
        QTest::newRow("no entry, found on disk") << "none" << true << false << true << false << "queued" << "found" << 20.0;
        // The entry still supplies the duration although its file is missing, hence 8 and not 20.
        QTest::newRow("entry's file gone, found on disk") << "gone" << true << false << true << false << "queued" << "found" << 8.0;
        QTest::newRow("nothing on this device") << "none" << false << false << true << false << "noLocalCopy" << "" << 0.0;
        // The raw take is there and the connection is unmetered, so only the queued id can keep
        // this note from being uploaded.
        QTest::newRow("already queued") << "raw only" << false << true << true << false << "alreadyQueued" << "" << 0.0;
        QTest::newRow("metered connection") << "raw only" << false << false << false << false << "waitingForWifi" << "" << 0.0;
        // An upload that could not be queued is counted with the waiting notes, the same count as
        // for a metered connection.
        QTest::newRow("queueing throws") << "raw only" << false << false << true << true << "waitingForWifi" << "" << 0.0;
    }
    void eachNoteIsDecided()
    {
        QFETCH(QString, entry);
        QFETCH(bool, foundOnDisk);
        QFETCH(bool, queued);
        QFETCH(bool, unmetered);
        QFETCH(bool, enqueueThrows);
        QFETCH(QString, counted);
        QFETCH(QString, uploaded);
        QFETCH(double, seconds);
        HealWorld world;
        const QString id = QStringLiteral("n1");
        world.listed = {{id, 20}};
        if (entry != QLatin1String("none"))
            world.storeEntry(id, entry, 8);
        if (foundOnDisk)
            world.foundOnDisk.insert(id, world.file(id + QStringLiteral(".found.m4a"), 4096));
        if (queued)
            world.queued.insert(id);
        world.unmetered = unmetered;
        world.enqueueThrows = enqueueThrows;

        const std::optional<SelfHealResult> result = world.pass();

        QVERIFY(result);
        // Starts with all counts at zero and raises the expected ones, so comparing whole results
        // also catches a count that rose by mistake.
        SelfHealResult expected;
        expected.missing = 1;
        if (counted == QLatin1String("queued"))
            expected.queued = 1;
        else if (counted == QLatin1String("noLocalCopy"))
            expected.noLocalCopy = 1;
        else if (counted == QLatin1String("alreadyQueued"))
            expected.alreadyQueued = 1;
        else
            expected.waitingForWifi = 1;
        QCOMPARE(*result, expected);
        QCOMPARE(world.events, QList<QVariantMap>{expected.toParams()});
        // The note is reported as missing whatever was decided about it, even when its upload was
        // just queued.
        QCOMPARE(world.reported, std::optional(QSet<QString>{id}));
        if (uploaded.isEmpty()) {
            QVERIFY(world.enqueued.isEmpty());
            return;
        }
        QCOMPARE(world.enqueued.size(), 1);
        const QString path = uploaded == QLatin1String("copy")  ? world.dir.filePath(id + QStringLiteral(".playback.mp3"))
                           : uploaded == QLatin1String("raw")   ? world.dir.filePath(id + QStringLiteral(".m4a"))
                                                                : world.dir.filePath(id + QStringLiteral(".found.m4a"));
        QCOMPARE(world.enqueued.first().path, path);
        // Only the playback copy is MP3. The raw take and the recording found on disk are both
        // .m4a files.
        QCOMPARE(world.enqueued.first().isMp3, uploaded == QLatin1String("copy"));
        QCOMPARE(world.enqueued.first().seconds, seconds);
    }

    // An empty list is still an answer: the pass returns a result of zeros and reports an empty
    // set, which replaces any earlier report, but sends no event.
    void anEmptyListCountsNothingAndSendsNoEvent()
    {
        HealWorld world;
        const std::optional<SelfHealResult> result = world.pass();
        QCOMPARE(result, std::optional(SelfHealResult{}));
        QCOMPARE(world.reported, std::optional(QSet<QString>{}));
        QVERIFY(world.events.isEmpty());
    }

    void theEventCarriesTheFiveCounts()
    {
        HealWorld world;
        // One note for each outcome: a has a raw take and is queued, b is in the upload queue
        // already, and c has neither an entry nor a file on disk.
        world.listed = {{"a", 3}, {"b", 3}, {"c", 3}};
        world.storeEntry("a", "raw only", 3);
        world.storeEntry("b", "raw only", 3);
        world.queued = {"b"};
        world.pass();
        QCOMPARE(world.events.size(), 1);
        // The keys are spelled out here because eachNoteIsDecided compares with toParams() itself
        // and would not notice a renamed key.
        QCOMPARE(world.events.first(), (QVariantMap{{"missing", 3}, {"queued", 1}, {"no_local_copy", 1},
                                                    {"waiting_for_wifi", 0}, {"already_queued", 1}}));
    }

    void aRunningPassTurnsOthersAway()
    {
        // GIVEN a pass under way, reading its first note
        HealWorld world;
        world.listed = {{"a", 3}};
        // Stays unset if the hook never runs, so the test cannot pass without the second call
        // having been made.
        std::optional<bool> secondAnswered;
        // The hook is called from localEntry, inside the first pass. The second task is awaited
        // only if it is ready, since waiting there for an unfinished one would block the pass it
        // depends on.
        world.duringPass = [&] {
            // WHEN another pass is asked for, even forced
            QCoro::Task<std::optional<SelfHealResult>> second = world.heal->runPass(true);
            // THEN it answers nothing at once
            secondAnswered = second.isReady() && !awaitTask(std::move(second));
        };

        QVERIFY(world.pass());

        QCOMPARE(secondAnswered, std::optional(true));
        // The one fetch is the first pass's own, so the forced pass was refused before it asked
        // the server.
        QCOMPARE(world.fetches, 1);
    }

    // The disk search row needs an entry whose file is gone, because a raw take on disk would be
    // used without a search.
    void theSelfHealMayGoWhileAStepWaits_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("entry"); // as storeEntry keeps it
        QTest::addColumn<int>("enqueued");
        QTest::newRow("connection check") << "connection check" << "raw only" << 0;
        QTest::newRow("queue listing") << "queue listing" << "raw only" << 0;
        QTest::newRow("local entry") << "local entry" << "raw only" << 0;
        QTest::newRow("disk search") << "disk search" << "gone" << 0;
        QTest::newRow("enqueue") << "enqueue" << "raw only" << 1;
    }
    void theSelfHealMayGoWhileAStepWaits()
    {
        QFETCH(QString, step);
        QFETCH(QString, entry);
        QFETCH(int, enqueued);
        // GIVEN a pass over two notes, held at one step of the first
        HealWorld world;
        // The second note is there to show a pass that wrongly goes on: it too has an entry and a
        // recording on disk, so it could be uploaded.
        world.listed = {{"a", 3}, {"b", 3}};
        world.storeEntry("a", entry, 3);
        world.storeEntry("b", entry, 3);
        world.foundOnDisk = {{"a", world.file("a.found.m4a", 4096)}, {"b", world.file("b.found.m4a", 4096)}};
        world.holdAt = step;
        // Started directly, since pass() would wait for an end that cannot come while the gate is
        // closed.
        QCoro::Task<std::optional<SelfHealResult>> pass = world.heal->runPass();
        // Proves the pass really stopped at the named step. Had it finished already, removing the
        // self-heal would test nothing.
        QVERIFY(!pass.isReady());

        // WHEN the self-heal, and with it its sources and actions, goes before the step answers
        world.heal.reset();
        // Opened only after the self-heal is gone, so the resumed step returns into a pass whose
        // owner no longer exists.
        world.gate->open();

        // THEN the pass ends without an answer and asks its sources and actions nothing more
        QCOMPARE(awaitTask(std::move(pass)), std::nullopt);
        // Still 1 in the "enqueue" row: the first note was recorded before the wait, and the
        // second is never reached.
        QCOMPARE(world.enqueued.size(), enqueued);
        QVERIFY(world.events.isEmpty());
    }

    // A reply of the wrong shape throws, but single bad elements are skipped. Of the four below,
    // the one with a numeric id and the bare string drop out, and a null duration is read as 0.
    void aListThatIsNotAListFailsThePass()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, missingAudioFromReply(QJsonObject{{"note_id", "a"}}));
        const QJsonArray reply{QJsonObject{{"note_id", "a"}, {"audio_duration_seconds", 12.5}},
                               QJsonObject{{"note_id", "b"}, {"audio_duration_seconds", QJsonValue::Null}},
                               QJsonObject{{"note_id", 7}}, QJsonValue("c")};
        QCOMPARE(missingAudioFromReply(reply), (QList<MissingAudio>{{"a", 12.5}, {"b", 0}}));
    }
};

// Runs with an event loop but no GUI. The moc output is included after it because StepGate and the
// test class declare Q_OBJECT in a source file.
QTEST_GUILESS_MAIN(TestCloudAudioSelfHeal)
#include "tst_cloud_audio_self_heal.moc"
