/*
 * Checks the life of a chunk session in ChunkManager: its folder, the parts committed to it, the
 * timing of cuts, the results of transcription, and what is left after a crash. Tests drive the
 * manager by hand, moving a fake clock instead of waiting and reporting transcription results
 * themselves. State is checked in memory through chunks() and inFlight(), and on disk through
 * metadata.json. Metadata is saved apart from the call that changes it, so a test awaits
 * waitForDiskWrites() before it reads the file. Sessions taken up again are built from ready-made
 * records or through ChunkSessionRecovery.
 */
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_metadata.h"
#include "domain/audio/chunks/chunk_session_recovery.h"

#include "await_task.h"
#include "chunk_test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Reads what is on disk at this moment. Await waitForDiskWrites() first, or the file may still
// hold an earlier state.
ChunkSessionMetadata metadataOnDisk(const ChunkManager &manager)
{
    return decodeChunkMetadata(readWholeFile(QDir(manager.sessionFolder()).filePath(QStringLiteral("metadata.json"))));
}

// The path is a bare file name and no file is made, so such a record suits tests of state and
// counting but not of the part's bytes.
ChunkRecord recordWith(int index, ChunkStatus status)
{
    ChunkRecord record;
    record.index = index;
    record.filePath = chunkFileName(index);
    record.status = status;
    return record;
}

} // namespace

class TestChunkManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared with the environment of each manager, whose functions hold their own pointer to it.
    // Moving the clock here is seen by managers that already exist.
    std::shared_ptr<FakeChunkClock> m_clock;

    // Returns with the session folder in place, so a test can commit parts straight away. The part
    // timer is not reset here; tests that measure time do that themselves.
    std::unique_ptr<ChunkManager> startedManager(int chunkSeconds = 180)
    {
        auto manager = std::make_unique<ChunkManager>(testChunkEnvironment(m_dir.path(), m_clock, chunkSeconds));
        awaitTask(manager->startSession());
        return manager;
    }

    // A manager carrying on session 100 in a folder of its own, as the recovery hands it over.
    std::unique_ptr<ChunkManager> resumedManager(const QList<ChunkRecord> &records)
    {
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("chunks_100"));
        QDir().mkpath(folder);
        // This constructor takes the folder and the records as they are, so startSession() is not
        // called. The folder is made above because later commits write into it.
        return std::make_unique<ChunkManager>(testChunkEnvironment(m_dir.path(), m_clock), folder,
                                              ChunkSessionMetadata{QStringLiteral("100"), records});
    }

    // Commits parts of the given recorded lengths, each after a timer reset.
    void commitParts(ChunkManager &manager, const QList<std::chrono::milliseconds> &lengths)
    {
        for (const auto length : lengths) {
            // The reset comes before the clock moves, so each part lasts exactly its given length.
            // After it the commit alone would carry the time of the parts before.
            manager.resetChunkTimer();
            m_clock->steady += length;
            awaitTask(manager.commitChunk(QByteArrayLiteral("part")));
        }
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A new clock for each test puts both times back to their starting values, which the
        // expected session ids rely on.
        m_clock = std::make_shared<FakeChunkClock>();
    }

    void cleanup()
    {
        // The folder object lives as long as the test class, so its content is cleared by hand. A
        // session folder left behind would hold the name that the next test expects, and that test
        // would get a later id.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void startSessionMakesAPrivateFolderNamedByTheWallClock()
    {
        auto manager = startedManager();
        QCOMPARE(manager->sessionId(), QStringLiteral("1767000000000"));
        QCOMPARE(manager->sessionFolder(), QDir(m_dir.path()).filePath(QStringLiteral("chunks_1767000000000")));
        // The mask 0x0077 covers Qt's read, write and execute bits for the group and for others.
        // Nothing may be left of them, so the folder is open to its owner alone.
        QCOMPARE(QFile::permissions(manager->sessionFolder()) & 0x0077, QFileDevice::Permissions());
        // A manager holds one session for its life; starting a second one on it is a logic error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, awaitTask(manager->startSession()));
    }

    void twoSessionsInOneMillisecondGetTwoFolders()
    {
        auto first = startedManager();
        // The clock has not moved, so the name 1767000000000 is already taken and the second
        // manager goes on to the next number.
        auto second = startedManager();
        QCOMPARE(second->sessionId(), QStringLiteral("1767000000001"));
        QVERIFY(first->sessionFolder() != second->sessionFolder());
    }

    void partFileNames_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "chunk_000.m4a";
        QTest::newRow("eleventh") << 10 << "chunk_010.m4a";
        QTest::newRow("thousandth") << 999 << "chunk_999.m4a";
        // Three digits are a minimum width, not a limit: index 1000 gets four digits instead of
        // being cut or wrapped. From there on, sorting by name no longer gives the order of the
        // parts.
        QTest::newRow("thousand-and-first") << 1000 << "chunk_1000.m4a";
    }
    void partFileNames()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QCOMPARE(chunkFileName(index), name);
    }

    void commitStoresTheBytesAndListsEveryPartOnDisk()
    {
        auto manager = startedManager();
        // Eleven parts take the index to 10, so a two-digit number passes through the file name,
        // the list and the metadata.
        for (int i = 0; i < 11; ++i) {
            const QByteArray bytes = QByteArray("part ") + QByteArray::number(i);
            const ChunkRecord record = awaitTask(manager->commitChunk(bytes));
            QCOMPARE(record.index, i);
            QCOMPARE(record.status, ChunkStatus::pending);
            QCOMPARE(readWholeFile(record.filePath), bytes);
            awaitTask(manager->waitForDiskWrites());
            // The file on disk always holds the state after the latest commit.
            const ChunkSessionMetadata stored = metadataOnDisk(*manager);
            QCOMPARE(stored.sessionId, manager->sessionId());
            QCOMPARE(stored.chunks, manager->chunks());
        }
        QVERIFY(manager->chunks().last().filePath.endsWith(QStringLiteral("/chunk_010.m4a")));
        // No result was reported for any part, so all eleven still await one.
        QCOMPARE(manager->inFlight(), 11);
    }

    void aPartThatCannotBeWrittenIsNotListed()
    {
        auto manager = startedManager();
        // GIVEN the session folder replaced by a plain file
        QVERIFY(QDir(manager->sessionFolder()).removeRecursively());
        // With a plain file under the folder's name, no path below it can be opened. Unlike
        // removed write permission, this also stops a test run as root.
        QFile blocker(manager->sessionFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // WHEN a part is committed THEN the commit fails and nothing is listed
        QVERIFY_THROWS_EXCEPTION(ChunkFileError, awaitTask(manager->commitChunk(QByteArrayLiteral("x"))));
        // A failed commit must leave no trace in memory: a listed part without a file would be
        // awaited and later joined.
        QVERIFY(manager->chunks().isEmpty());
        QCOMPARE(manager->inFlight(), 0);
    }

    void durationLeavesPausesOut()
    {
        auto manager = startedManager();
        manager->resetChunkTimer();
        m_clock->steady += 50s;
        manager->onPause();
        m_clock->steady += 20s;
        manager->onResume();
        m_clock->steady += 110050ms;
        const ChunkRecord record = awaitTask(manager->commitChunk(QByteArrayLiteral("x")));
        // 50 s before the pause and 110.05 s after it make 160050 ms; the 20 s between them don't
        // count.
        QCOMPARE(record.durationMs, 160050);
    }

    // In these rows a cut is considered from the configured length on and forced 60 s later: 180
    // and 240 s, or 60 and 120 s. Both limits are inclusive, which the rows one millisecond below
    // them pin down.
    void cutThresholds_data()
    {
        QTest::addColumn<int>("chunkSeconds");
        QTest::addColumn<int>("runningMs");
        QTest::addColumn<int>("pausedMs");
        QTest::addColumn<bool>("considerCut");
        QTest::addColumn<bool>("forceCut");
        QTest::newRow("just before 180 s") << 180 << 179999 << 0 << false << false;
        QTest::newRow("at 180 s") << 180 << 180000 << 0 << true << false;
        QTest::newRow("just before 240 s") << 180 << 239999 << 0 << true << false;
        QTest::newRow("at 240 s") << 180 << 240000 << 0 << true << true;
        // The running time stays at 100000 ms however long the pause lasts, so neither limit is
        // reached.
        QTest::newRow("paused for an hour after 100 s") << 180 << 100000 << 3600000 << false << false;
        QTest::newRow("configured 60 s") << 60 << 60000 << 0 << true << false;
        QTest::newRow("configured 60 s, forced at 120 s") << 60 << 120000 << 0 << true << true;
    }
    void cutThresholds()
    {
        QFETCH(int, chunkSeconds);
        QFETCH(int, runningMs);
        QFETCH(int, pausedMs);
        QFETCH(bool, considerCut);
        QFETCH(bool, forceCut);
        auto manager = startedManager(chunkSeconds);
        manager->resetChunkTimer();
        m_clock->steady += std::chrono::milliseconds(runningMs);
        if (pausedMs > 0) {
            // The pause is still running when the thresholds are read.
            manager->onPause();
            m_clock->steady += std::chrono::milliseconds(pausedMs);
        }
        QCOMPARE(manager->shouldConsiderCutting(), considerCut);
        QCOMPARE(manager->mustForceCut(), forceCut);
    }

    void resetForgetsARunningPause()
    {
        auto manager = startedManager();
        manager->onPause();
        m_clock->steady += 30s;
        // The reset starts a new part and drops the pause opened before it. If that pause stayed
        // open, onResume() would take the 5 s after the reset for paused time and the elapsed time
        // would not be 5000 ms.
        manager->resetChunkTimer();
        m_clock->steady += 5s;
        manager->onResume();
        QCOMPARE(manager->currentChunkElapsed(), 5000ms);
    }

    // Minutes are rounded up and kept between 1 and 999. So 181 s is just over 3 minutes and reads
    // as 4, 0 ms still reads as 1, and 1000 minutes read as 999.
    void skipPlaceholder_data()
    {
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("0 ms") << qint64(0) << "[skipped ~1 min of audio]";
        QTest::newRow("30 s") << qint64(30'000) << "[skipped ~1 min of audio]";
        QTest::newRow("3 min") << qint64(180'000) << "[skipped ~3 min of audio]";
        QTest::newRow("181 s") << qint64(181'000) << "[skipped ~4 min of audio]";
        QTest::newRow("beyond 999 min") << qint64(1'000 * 60'000) << "[skipped ~999 min of audio]";
    }
    void skipPlaceholder()
    {
        QFETCH(qint64, durationMs);
        QFETCH(QString, placeholder);
        QCOMPARE(skippedChunkPlaceholder(durationMs), placeholder);
    }

    void skippingAPartKeepsItInFlight()
    {
        auto manager = startedManager();
        commitParts(*manager, {181s});
        manager->markChunkSkipped(0, QStringLiteral("too long"));
        // There is no part 5, and the call must neither fail nor change anything.
        manager->markChunkSkipped(5, QStringLiteral("past the end"));
        const ChunkRecord record = manager->chunks().first();
        QCOMPARE(record.status, ChunkStatus::skipped);
        QCOMPARE(record.transcript, QStringLiteral("[skipped ~4 min of audio]"));
        QCOMPARE(record.error, QStringLiteral("too long"));
        // Marking one part skipped does not count as its result, so a wait for all transcriptions
        // would still go on. Compare markAllUntranscribedSkipped(), which does end the wait.
        QCOMPARE(manager->inFlight(), 1);
        awaitTask(manager->waitForDiskWrites());
        QCOMPARE(metadataOnDisk(*manager).chunks.first(), record);
    }

    void assembledTranscriptJoinsTheNonEmptyTexts()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s, 1s, 1s, 1s});
        manager->onChunkTranscribed(0, QStringLiteral("a"));
        manager->onChunkTranscriptionFailed(1, QStringLiteral("offline"));
        manager->onChunkTranscribed(2, QString());
        manager->onChunkTranscribed(3, QStringLiteral("b"));
        // A result for an index past the list is ignored, so its text must not turn up in the
        // transcript.
        manager->onChunkTranscribed(4, QStringLiteral("past the end"));
        // The failed part 1 and the empty part 2 add neither text nor a separator, which leaves
        // one blank line between "a" and "b".
        QCOMPARE(manager->getAssembledTranscript(), QStringLiteral("a\n\nb"));
        QVERIFY(manager->hasAnyCompletedChunk());
        QCOMPARE(manager->getFailedChunks().size(), 1);
        QCOMPARE(manager->getFailedChunks().first().error, QStringLiteral("offline"));
    }

    void onlyEmptyTranscriptsAreNotACompletedPart()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s});
        // The empty text is still a result, but it gives the take nothing to show, so the part
        // does not count as completed here.
        manager->onChunkTranscribed(0, QString());
        QVERIFY(!manager->hasAnyCompletedChunk());
    }

    void waitingWithNothingInFlightReturnsAtOnce()
    {
        auto manager = startedManager();
        bool done = false;
        // The coroutine runs inside this call until it first has to suspend. With nothing in
        // flight it never does, so done is already set without the event loop having run.
        waitForTranscriptionsThenMark(manager.get(), &done);
        QVERIFY(done);
    }

    void waitingReturnsAfterTheLastResult()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s, 1s});
        bool done = false;
        // Two parts are in flight, so the coroutine suspends here and writes to done later. The
        // variable must still exist when the last result comes in.
        waitForTranscriptionsThenMark(manager.get(), &done);
        manager->onChunkTranscribed(0, QStringLiteral("a"));
        // Gives a waiter that was woken too early the chance to run. Without this the next check
        // could pass merely because the event loop had not turned.
        QCoreApplication::processEvents();
        QVERIFY(!done);
        manager->onChunkTranscriptionFailed(1, QStringLiteral("offline"));
        // A failure is a result as well and ends the wait. The waiter may resume only through the
        // event loop, so the check is repeated while events are processed.
        QTRY_VERIFY(done);
        QCOMPARE(manager->inFlight(), 0);
    }

    void aRetriedPartIsCountedOnce()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s, 1s});
        // GIVEN part 0 failed and then succeeded on a retry
        manager->onChunkTranscriptionFailed(0, QStringLiteral("offline"));
        // The failure already took part 0 out of the count, from 2 to 1. Counting the retry's
        // success too would give 0 and end the wait while part 1 is still open.
        manager->onChunkTranscribed(0, QStringLiteral("a"));
        // THEN part 1 is still awaited
        QCOMPARE(manager->inFlight(), 1);
        QCOMPARE(manager->chunks().first().status, ChunkStatus::completed);
    }

    void finalizingAPartialTakeSkipsWhatIsNotTranscribed()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s, 1s, 1s});
        manager->onChunkTranscribed(0, QStringLiteral("a"));
        manager->onChunkTranscriptionFailed(1, QStringLiteral("offline"));
        // Part 1 has failed and part 2 is still pending, so two parts are marked. Part 0 keeps its
        // text.
        QCOMPARE(manager->markAllUntranscribedSkipped(), 2);
        // Part 2 was the last one awaited, and marking it here releases the count, so nobody waits
        // for a result after the take is finalized.
        QCOMPARE(manager->inFlight(), 0);
        QCOMPARE(manager->chunks().at(1).status, ChunkStatus::skipped);
        QCOMPARE(manager->chunks().at(2).error, QStringLiteral("user finalized partial"));
        QCOMPARE(manager->getAssembledTranscript(),
                 QStringLiteral("a\n\n[skipped ~1 min of audio]\n\n[skipped ~1 min of audio]"));
        // Skipped parts are settled, so a second call finds nothing left to mark.
        QCOMPARE(manager->markAllUntranscribedSkipped(), 0);
    }

    void filePathsFollowTheIndexAndLeaveOutMissingFiles()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s, 1s, 1s});
        // A part whose file has vanished stays in the list of chunks but is left out of the paths,
        // so a join gets the files that exist, still in order.
        QVERIFY(QFile::remove(manager->chunks().at(1).filePath));
        QCOMPARE(manager->chunkFilePaths(),
                 QStringList({manager->chunks().at(0).filePath, manager->chunks().at(2).filePath}));
    }

    void cleanupRemovesTheSession()
    {
        auto manager = startedManager();
        commitParts(*manager, {1s});
        awaitTask(manager->cleanupSession());
        QVERIFY(!QFileInfo::exists(manager->sessionFolder()));
        // A second cleanup finds nothing to do and does not fail.
        awaitTask(manager->cleanupSession());
    }

    // The count of a resumed session is worked out from the stored statuses: pending and
    // transcribing parts are awaited, the settled ones are not. A part that was transcribing when
    // the app ended has no result yet and so counts again.
    void onlyPartsAwaitingAResultAreInFlight_data()
    {
        QTest::addColumn<QList<ChunkRecord>>("records");
        QTest::addColumn<int>("inFlight");
        QTest::newRow("completed, failed, skipped")
            << QList<ChunkRecord>{recordWith(0, ChunkStatus::completed), recordWith(1, ChunkStatus::failed),
                                  recordWith(2, ChunkStatus::skipped)}
            << 0;
        QTest::newRow("pending and transcribing")
            << QList<ChunkRecord>{recordWith(0, ChunkStatus::pending), recordWith(1, ChunkStatus::transcribing),
                                  recordWith(2, ChunkStatus::completed)}
            << 2;
    }
    void onlyPartsAwaitingAResultAreInFlight()
    {
        QFETCH(QList<ChunkRecord>, records);
        QFETCH(int, inFlight);
        const std::unique_ptr<ChunkManager> manager = resumedManager(records);
        QCOMPARE(manager->sessionId(), QStringLiteral("100"));
        QCOMPARE(manager->chunks(), records);
        QCOMPARE(manager->inFlight(), inFlight);
        // No result will come for a session whose parts are all settled, so waiting on it has to
        // return at once instead of hanging.
        if (inFlight == 0) {
            bool done = false;
            waitForTranscriptionsThenMark(manager.get(), &done);
            QVERIFY(done);
        }
    }

    void aResumedSessionTakesNewParts()
    {
        const std::unique_ptr<ChunkManager> manager = resumedManager({recordWith(0, ChunkStatus::pending)});
        const ChunkRecord record = awaitTask(manager->commitChunk(QByteArrayLiteral("more")));
        QCOMPARE(record.index, 1);
        // One part came with the stored records and one was just committed, and both await a
        // result.
        QCOMPARE(manager->inFlight(), 2);
    }

    void anAdoptedPartIsAwaitedStoredAndNumberedAfter()
    {
        // GIVEN a resumed session whose only part is transcribed
        const std::unique_ptr<ChunkManager> manager = resumedManager({recordWith(0, ChunkStatus::completed)});
        // WHEN the recovery hands over the part that was being recorded, under an index past a gap, with a stale
        // state
        ChunkRecord unfinished = recordWith(2, ChunkStatus::failed);
        unfinished.filePath = QDir(manager->sessionFolder()).filePath(chunkFileName(2));
        unfinished.durationMs = 2000;
        unfinished.error = QStringLiteral("stale");
        manager->adoptPart(unfinished);
        // THEN it is listed as pending and awaited, the metadata on disk lists it, and a new part comes after it
        const ChunkRecord adopted = manager->chunks().last();
        QCOMPARE(adopted.index, 2);
        QCOMPARE(adopted.status, ChunkStatus::pending);
        QCOMPARE(adopted.error, std::nullopt);
        QCOMPARE(adopted.durationMs, qint64(2000));
        QCOMPARE(manager->inFlight(), 1);
        awaitTask(manager->waitForDiskWrites());
        QCOMPARE(metadataOnDisk(*manager).chunks, manager->chunks());
        // Numbering goes on from the last index, not from the length of the list. Two parts are
        // listed, so counting them would give index 2 again and the name of the adopted part's
        // file.
        QCOMPARE(awaitTask(manager->commitChunk(QByteArrayLiteral("next"))).index, 3);
    }

    void aCrashBeforeTheMetadataRenameLeavesTheEarlierFile()
    {
        // GIVEN a session whose disk is photographed at the moment a metadata save has written its new file
        // but not yet renamed it: what a crash at that moment leaves behind
        QTemporaryDir afterCrash;
        // The hook below captures these variables by reference. They are declared before the
        // manager and so outlive it, and sessionFolder gets its value only after startSession().
        QString sessionFolder;
        bool photographed = false;
        ChunkSessionEnvironment environment = testChunkEnvironment(m_dir.path(), m_clock);
        environment.beforeMetadataReplaced = [&] {
            // Lets saves pass until a metadata.json exists, since before that there is no earlier
            // file to preserve. The flag keeps later saves from copying over the picture taken.
            if (photographed || !QFileInfo::exists(QDir(sessionFolder).filePath(QStringLiteral("metadata.json")))) {
                return;
            }
            photographed = true;
            // The copy keeps the name of the session folder, so the recovery finds it under the
            // new root as it would find the original.
            const QDir target(afterCrash.path() + QStringLiteral("/") + QFileInfo(sessionFolder).fileName());
            QDir().mkpath(target.path());
            // Hidden files are included so that the newly written, not yet renamed file is copied
            // whatever its name. The recovery must cope with it lying beside the old one.
            for (const QFileInfo &file : QDir(sessionFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
                QFile::copy(file.absoluteFilePath(), target.filePath(file.fileName()));
            }
        };
        ChunkManager manager(environment);
        awaitTask(manager.startSession());
        sessionFolder = manager.sessionFolder();
        // WHEN the second part's save is interrupted
        awaitTask(manager.commitChunk(QByteArrayLiteral("one")));
        // Waits until the first part's metadata is in place. Otherwise the second save might find
        // no earlier file, or the two saves might not be told apart.
        awaitTask(manager.waitForDiskWrites());
        awaitTask(manager.commitChunk(QByteArrayLiteral("two")));
        awaitTask(manager.waitForDiskWrites());
        QVERIFY(photographed);
        // THEN the metadata left behind parses and lists the first part
        std::unique_ptr<ChunkManager> recovered =
            awaitTask(ChunkSessionRecovery(testChunkEnvironment(afterCrash.path(), m_clock)).recoverNewestSession());
        QVERIFY(recovered);
        // The second part's metadata never took the place of the old file, so the recovered
        // session lists only part 0, with its bytes intact.
        QCOMPARE(recovered->chunks().size(), 1);
        QCOMPARE(readWholeFile(recovered->chunks().first().filePath), QByteArrayLiteral("one"));
    }
};

// The event loop of the QCoreApplication made here is what lets the awaited tasks and QTRY_VERIFY
// make progress; no display is needed.
QTEST_GUILESS_MAIN(TestChunkManager)
#include "tst_chunk_manager.moc"
