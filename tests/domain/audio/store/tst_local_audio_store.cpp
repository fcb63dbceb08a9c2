/*
 * Checks the store's operations against real files in the folder of a fixture. Each test awaits
 * the store's tasks and then looks at the results from outside: the files, the index parsed from
 * disk, and the lines logged. A restart is played by making another store over the same folder,
 * which knows only what was written. A crash is played by a hook that stops the next write before
 * its rename.
 */
#include "domain/audio/store/local_audio_store.h"

#include "await_task.h"
#include "store_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// Ids in UUID form, since the store refuses to save under anything else.
const QString kA = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString kB = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");

// An index of one entry written without a store, so that its path may point anywhere. The values
// go in unescaped: the caller must double any backslash for JSON, and `extra` must begin with a
// comma because it follows the last field directly.
QByteArray indexWith(const QString &noteId, const QString &filePath, const QString &extra = {})
{
    return QStringLiteral(R"({"version":1,"entries":[{"noteId":"%1","filePath":"%2","durationSeconds":60.0,"bytes":4,)"
                          R"("createdAt":"2025-03-01T09:15:02.123","lastAccessedAt":"2025-03-01T09:15:02.123"%3}]})")
        .arg(noteId, filePath, extra)
        .toUtf8();
}

} // namespace

class TestLocalAudioStore : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesTheRecordingAndTheIndex()
    {
        // GIVEN a store in an empty documents folder
        StoreFixture fixture;
        auto store = fixture.makeStore();
        // WHEN a recording is saved
        const LocalAudioEntry entry = awaitTask(store->save("audio", kA, 12.5, true, false));
        // THEN it lies under the note's name and the index describes it
        QCOMPARE(entry.filePath, fixture.pathOf(kA + ".m4a"));
        QCOMPARE(fixture.readFile(entry.filePath), QByteArray("audio"));
        // The five bytes of "audio": the size comes from the data, not from the caller.
        QCOMPARE(entry.bytes, 5);
        QCOMPARE(entry.transcriptStatus, QStringLiteral("none"));
        QVERIFY(entry.lowVolumeDetected);
        // AND a store made afresh reads the same entry
        auto again = fixture.makeStore();
        // Compares whole entries, so what `save` returned has to come back from the index file
        // without loss, the times included.
        QCOMPARE(awaitTask(again->get(kA)), std::optional<LocalAudioEntry>(entry));
    }

    // Status and trim describe the audio they were set for, so new audio for the same note must
    // not inherit them. The entry is replaced, not added to, hence a count of 1.
    void savingAgainResetsStatusAndTrim()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("one", kA, 60));
        awaitTask(store->setTranscriptStatus(kA, "done"));
        awaitTask(store->setTrim(kA, 1000, 2000));
        const LocalAudioEntry saved = awaitTask(store->save("two", kA, 30));
        QCOMPARE(saved.transcriptStatus, QStringLiteral("none"));
        QCOMPARE(saved.trimStartMs, std::nullopt);
        QCOMPARE(awaitTask(store->entries()).size(), 1);
    }

    void changesOfAnEntry()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("one", kA, 60));
        // 61500 - 1500 = 60000 ms, so 60 seconds. The end lies past the recording's 60 seconds and
        // is taken as given: cut to the recording's end, the result would be 58.5.
        QCOMPARE(awaitTask(store->setTrim(kA, 1500, 61500))->effectiveDurationSeconds(), 60.0);
        // Passing no value clears a trim mark; it does not mean "leave as it is".
        const std::optional<LocalAudioEntry> cleared = awaitTask(store->setTrim(kA, std::nullopt, std::nullopt));
        QVERIFY(!cleared->trimStartMs && !cleared->trimEndMs);
        // The store takes any text as a status and does not check it against a list.
        QCOMPARE(awaitTask(store->setTranscriptStatus(kA, "anything"))->transcriptStatus, QStringLiteral("anything"));
        const Timestamp before = awaitTask(store->get(kA))->lastAccessedAt;
        awaitTask(store->touch(kA));
        // Strictly later, so the clock has to move on between the save and the touch.
        QVERIFY(awaitTask(store->get(kA))->lastAccessedAt > before);
    }

    // Changes to an unknown note give no entry and no error. As no index existed, its absence at
    // the end shows that neither the load nor the three calls wrote one.
    void changingANoteWithoutEntryWritesNothing()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        QCOMPARE(awaitTask(store->setTranscriptStatus(kA, "done")), std::nullopt);
        QCOMPARE(awaitTask(store->setTrim(kA, 1, 2)), std::nullopt);
        awaitTask(store->touch(kA));
        QVERIFY(!QFileInfo::exists(store->indexPath()));
    }

    void malformedIndexStartsFresh()
    {
        // GIVEN an index whose one entry lacks its file path, beside a recording
        StoreFixture fixture;
        fixture.writeFile(fixture.pathOf(kA + ".m4a"), "keep");
        // Valid JSON of the right shape, so it is the missing field of the entry that makes the
        // parse fail, and one bad entry discards the whole index.
        fixture.writeFile(fixture.pathOf("index.json"), R"({"version":1,"entries":[{"noteId":")" + kA.toUtf8() + R"("}]})");
        auto store = fixture.makeStore();
        // THEN it loads empty with one log line, and the recording stays
        QVERIFY(awaitTask(store->entries()).isEmpty());
        QCOMPARE(fixture.linesContaining("[LocalAudioStore] index parse failed: ").size(), 1);
        QVERIFY(fixture.logged.last().endsWith(QStringLiteral(" — starting fresh")));
        QCOMPARE(fixture.readFile(fixture.pathOf(kA + ".m4a")), QByteArray("keep"));
        // AND the next write replaces the bad file
        awaitTask(store->save("new", kB, 1));
        // Only the new note is counted: the recording left in the folder is kept as a file but
        // gets no entry of its own.
        QCOMPARE(LocalAudioIndex::fromJson(fixture.readFile(store->indexPath())).size(), 1);
    }

    // A missing list of entries counts as an empty index, not as a malformed one, so nothing is
    // logged.
    void indexWithoutEntriesLoadsQuietly()
    {
        StoreFixture fixture;
        fixture.writeFile(fixture.pathOf("index.json"), R"({"version":1})");
        auto store = fixture.makeStore();
        QVERIFY(awaitTask(store->entries()).isEmpty());
        QVERIFY(fixture.logged.isEmpty());
    }

    // Only the file name at the end of a stored path is of use once the folder has moved: it is
    // looked for in the present folder, and the entry is kept if the file is there.
    void pathRepair_data()
    {
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<bool>("fileInFolder");
        QTest::addColumn<bool>("kept");
        QTest::newRow("moved folder") << "/elsewhere/voice_memos/" + kA + ".m4a" << true << true;
        // The name has to be split off at backslashes too, on whatever platform the test runs.
        QTest::newRow("moved folder, Windows separators") << "C:\\data\\voice_memos\\" + kA + ".m4a" << true << true;
        QTest::newRow("file nowhere") << "/elsewhere/voice_memos/" + kA + ".m4a" << false << false;
        // Such a path has no file name to look for, so the entry is dropped even though the note's
        // recording does lie in the folder.
        QTest::newRow("a path ending in a separator") << QStringLiteral("/elsewhere/") << true << false;
    }
    void pathRepair()
    {
        QFETCH(QString, storedPath);
        QFETCH(bool, fileInFolder);
        QFETCH(bool, kept);
        // GIVEN an index written where the documents folder used to be
        StoreFixture fixture;
        if (fileInFolder)
            fixture.writeFile(fixture.pathOf(kA + ".m4a"), "data");
        // Doubles the backslashes, as a single one would start an escape in the JSON and spoil the
        // index before any repair could happen.
        fixture.writeFile(fixture.pathOf("index.json"),
                          indexWith(kA, QString(storedPath).replace('\\', "\\\\"), R"(,"transcriptStatus":"done","trimStartMs":5,"trimEndMs":9)"));
        // WHEN the store loads
        auto store = fixture.makeStore();
        // Waiting for the entries also waits for the load, which must have written the repaired
        // index by then; no other change follows that could write it.
        const QList<LocalAudioEntry> entries = awaitTask(store->entries());
        // THEN the entry points at the folder's copy, with its status and trim, or is dropped
        QCOMPARE(entries.size(), kept ? 1 : 0);
        if (kept) {
            QCOMPARE(entries.first().filePath, fixture.pathOf(kA + ".m4a"));
            QCOMPARE(entries.first().transcriptStatus, QStringLiteral("done"));
            QCOMPARE(entries.first().trimEndMs, std::optional<qint64>(9));
        }
        // AND the index on disk says so
        QCOMPARE(LocalAudioIndex::fromJson(fixture.readFile(store->indexPath())).entries(), entries);
    }

    void restartWithTheDataFolderMoved()
    {
        // GIVEN recordings saved with a status and a trim
        StoreFixture old;
        auto store = old.makeStore();
        awaitTask(store->save("first", kA, 10));
        awaitTask(store->save("second", kB, 20));
        awaitTask(store->setTranscriptStatus(kB, "done"));
        awaitTask(store->setTrim(kA, 100, 900));
        // The first store has to be gone before its folder moves, so that nothing works on the old
        // place any more.
        store.reset();
        // WHEN the whole data folder moves and the app starts again
        StoreFixture moved;
        // Done before the second store exists, so that its first load already finds the moved
        // index and recordings.
        QVERIFY(QDir().rename(old.folder(), moved.folder()));
        auto restarted = moved.makeStore();
        // THEN every recording is found again, in the new place, as it was
        const QList<LocalAudioEntry> entries = awaitTask(restarted->entries());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(awaitTask(restarted->get(kA))->trimStartMs, std::optional<qint64>(100));
        QCOMPARE(awaitTask(restarted->get(kB))->transcriptStatus, QStringLiteral("done"));
        QCOMPARE(awaitTask(restarted->get(kB))->filePath, moved.pathOf(kB + ".m4a"));
    }

    // `get` looks for the file as well as the entry. When the file is gone it drops the entry in
    // memory and on disk, so a mere lookup can write the index.
    void getForgetsARecordingDeletedBehindItsBack()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("audio", kA, 10));
        QVERIFY(QFile::remove(fixture.pathOf(kA + ".m4a")));
        QCOMPARE(awaitTask(store->get(kA)), std::nullopt);
        QVERIFY(awaitTask(store->entries()).isEmpty());
        QVERIFY(LocalAudioIndex::fromJson(fixture.readFile(store->indexPath())).isEmpty());
    }

    void removeDeletesTheRecordingAndItsCopies()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("audio", kA, 10));
        // Gives the entry a trim, the case in which a trimmed copy would lie beside the recording.
        awaitTask(store->setTrim(kA, 0, 5000));
        fixture.writeFile(fixture.pathOf(kA + ".trimmed.m4a"), "trim");
        fixture.writeFile(fixture.pathOf(kA + ".playback.mp3"), "play");
        awaitTask(store->remove(kA));
        // The full listing also shows that no temporary file is left over from the writes before.
        QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files), QStringList{"index.json"});
        // Exactly one call: the save and the trim before must not have added to the list, only the
        // removal.
        QCOMPARE(fixture.invalidatedWaveforms, QStringList{kA});
        QVERIFY(awaitTask(store->entries()).isEmpty());
    }

    // Clearing empties the folder itself, not just what the index names, so the stray file goes
    // too. The index is then written anew, and its exact bytes are compared.
    void clearAllLeavesAnEmptyIndex()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("audio", kA, 10));
        fixture.writeFile(fixture.pathOf("stray.bin"), "x");
        awaitTask(store->clearAll());
        QCOMPARE(QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"index.json"});
        QCOMPARE(fixture.readFile(store->indexPath()), QByteArray(R"({"version":1,"entries":[]})"));
        QCOMPARE(awaitTask(store->totalBytes()), 0);
    }

    // The recording is written beside the old one and renamed over it last, so a stop in between
    // must cost only the new audio.
    void crashBeforeTheRecordingIsRenamedKeepsTheEarlierCopy()
    {
        // GIVEN a saved recording
        StoreFixture fixture;
        auto store = fixture.makeStore();
        const LocalAudioEntry first = awaitTask(store->save("earlier", kA, 10));
        // WHEN the next save of the note stops between writing and renaming
        store->simulateCrashBeforeRenameForTesting();
        // The hook shows up as a failed task, so the caller learns that the save did not happen.
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->save("later", kA, 20)));
        // THEN the earlier recording and its entry are still there, also after a restart
        QCOMPARE(fixture.readFile(first.filePath), QByteArray("earlier"));
        auto restarted = fixture.makeStore();
        // The whole entry equals the first one, with its 10 seconds: the failed save may not have
        // put its 20 into the index.
        QCOMPARE(awaitTask(restarted->get(kA)), std::optional<LocalAudioEntry>(first));
    }

    // Changing a status writes no recording, so the first rename the hook can stop is that of the
    // index.
    void crashBeforeTheIndexIsRenamedKeepsTheEarlierIndex()
    {
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("audio", kA, 10));
        const QByteArray written = fixture.readFile(store->indexPath());
        store->simulateCrashBeforeRenameForTesting();
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->setTranscriptStatus(kA, "processing")));
        QCOMPARE(fixture.readFile(store->indexPath()), written);
        // Read through a new store, because only the file counts here; what the first store holds
        // in memory after the failure is not checked.
        auto restarted = fixture.makeStore();
        QCOMPARE(awaitTask(restarted->get(kA))->transcriptStatus, QStringLiteral("none"));
    }

    // A folder that cannot be made is not treated like a malformed index: the store must not start
    // empty, as its caller would take that for a user without recordings.
    void aFolderThatCannotBeMadeFailsEveryOperation()
    {
        // GIVEN a documents "folder" that is a file
        StoreFixture fixture;
        // A file under the folder's name keeps a directory from being made there.
        fixture.writeFile(fixture.folder(), "in the way");
        auto store = fixture.makeStore();
        // THEN the load fails, and so does every later operation, the same way
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->entries()));
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->get(kA)));
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->save("audio", kA, 1)));
    }

    // Changes that overlap must neither undo each other in memory nor let an older index land on
    // disk after a newer one.
    void overlappingChangesLeaveTheNewestIndexOnDisk()
    {
        // GIVEN two recordings
        StoreFixture fixture;
        auto store = fixture.makeStore();
        awaitTask(store->save("a", kA, 1));
        awaitTask(store->save("b", kB, 1));
        // WHEN many changes run at once, none waiting for another
        std::vector<QCoro::Task<std::optional<LocalAudioEntry>>> changes;
        for (int i = 0; i < 20; ++i) {
            // Odd rounds set the status of A and the trim of B, even rounds the reverse, so both
            // notes get both kinds of change in turn.
            changes.push_back(store->setTranscriptStatus(i % 2 ? kA : kB, QString::number(i)));
            changes.push_back(store->setTrim(i % 2 ? kB : kA, i, i + 100));
        }
        for (auto &change : changes)
            awaitTask(std::move(change));
        // THEN the file holds exactly what the store holds
        QCOMPARE(LocalAudioIndex::fromJson(fixture.readFile(store->indexPath())).entries(), awaitTask(store->entries()));
        // The last status for A comes from round 19 and its last trim from round 18. Both must
        // stand, so a change of one field may not bring back an old value of the other.
        QCOMPARE(awaitTask(store->get(kA))->transcriptStatus, QStringLiteral("19"));
        QCOMPARE(awaitTask(store->get(kA))->trimStartMs, std::optional<qint64>(18));
    }

    // The order of preference is the playback copy if complete, then the M4A, then the MP3.
    // Whether the copy is complete is judged by its size against the duration.
    void findRecordingFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("playbackBytes");
        QTest::addColumn<std::optional<double>>("duration");
        QTest::addColumn<QString>("found");
        QTest::newRow("a complete playback copy") << QStringList{".m4a"} << 72'000 << std::optional<double>(10) << ".playback.mp3";
        // One byte less than nine tenths of the 72'000 in the row above, for the same 10 seconds.
        QTest::newRow("a playback copy too small") << QStringList{".m4a"} << 64'799 << std::optional<double>(10) << ".m4a";
        // Without a duration there is nothing to measure the copy against, so it is passed over
        // however large it is.
        QTest::newRow("no duration") << QStringList{".m4a"} << 72'000 << std::optional<double>() << ".m4a";
        // Treated like an unknown duration: measured against 0 seconds, a copy of any size would
        // seem complete.
        QTest::newRow("a duration of 0") << QStringList{".m4a"} << 72'000 << std::optional<double>(0) << ".m4a";
        QTest::newRow("only an MP3") << QStringList{".mp3"} << 0 << std::optional<double>(10) << ".mp3";
        QTest::newRow("both, the M4A first") << QStringList{".mp3", ".m4a"} << 0 << std::optional<double>() << ".m4a";
        // The word "empty" and its blank mark a file to be made with no bytes; the search must go
        // past it to the MP3.
        QTest::newRow("an empty M4A") << QStringList{".mp3", "empty .m4a"} << 0 << std::optional<double>() << ".mp3";
        QTest::newRow("nothing") << QStringList{} << 0 << std::optional<double>(10) << "";
    }
    void findRecordingFile()
    {
        QFETCH(QStringList, files);
        QFETCH(int, playbackBytes);
        QFETCH(std::optional<double>, duration);
        QFETCH(QString, found);
        StoreFixture fixture;
        for (const QString &file : files) {
            const bool empty = file.startsWith("empty ");
            // Cuts off the six characters of the mark, so "empty .m4a" becomes ".m4a".
            fixture.writeFile(fixture.pathOf(kA + file.mid(empty ? 6 : 0)), empty ? QByteArray() : QByteArray("audio"));
        }
        if (playbackBytes > 0)
            fixture.writeFile(fixture.pathOf(kA + ".playback.mp3"), QByteArray(playbackBytes, 'p'));
        // No index was written, so the search has to work from the file names alone, without an
        // entry.
        auto store = fixture.makeStore();
        const std::optional<QString> path = awaitTask(store->findRecordingFile(kA, duration));
        QCOMPARE(path.value_or(QString()), found.isEmpty() ? QString() : fixture.pathOf(kA + found));
    }

    // A note id becomes part of a file name, so one with separators or dots could lead out of the
    // store's folder.
    void idsThatAreNotUuidsAreRefused_data()
    {
        QTest::addColumn<QString>("noteId");
        // With the extension added, this climbs to an "outside.m4a" in the folder's parent.
        QTest::newRow("a slash") << "x/../../outside";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        // Begins with a valid UUID, so the check has to cover the whole text and not only its
        // start.
        QTest::newRow("a UUID with a tail") << kA + "/x";
    }
    // Only `save` fails with an error, since it would otherwise lose audio unnoticed. The lookups
    // answer as for an unknown note, and `remove` ends quietly without touching the file outside.
    void idsThatAreNotUuidsAreRefused()
    {
        QFETCH(QString, noteId);
        StoreFixture fixture;
        fixture.writeFile(fixture.documents.filePath("outside.m4a"), "not ours");
        auto store = fixture.makeStore();
        QVERIFY_THROWS_EXCEPTION(LocalAudioStoreError, awaitTask(store->save("audio", noteId, 1)));
        QCOMPARE(awaitTask(store->get(noteId)), std::nullopt);
        QCOMPARE(awaitTask(store->findRecordingFile(noteId)), std::nullopt);
        awaitTask(store->remove(noteId));
        QVERIFY(QFileInfo::exists(fixture.documents.filePath("outside.m4a")));
        QVERIFY(!fixture.linesContaining("[LocalAudioStore] refused a note id that is not a UUID").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLocalAudioStore)
#include "tst_local_audio_store.moc"
