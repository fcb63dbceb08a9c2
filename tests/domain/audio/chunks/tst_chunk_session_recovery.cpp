/*
 * Builds temporary folders as a crashed run could leave them and checks which session recovery
 * brings back. Session folders are written with or without metadata.json, recovery runs to its
 * end, and the resulting ChunkManager, or its absence, is compared with what was left on disk. The
 * cases cover the choice of folder, the rebuilding of stored paths, the adoption of a recording
 * that had not yet become a chunk, and a temporary folder that cannot be obtained. A fresh root
 * folder for each run keeps leftovers of one case out of the next.
 */
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/chunks/chunk_metadata.h"
#include "domain/audio/chunks/chunk_session_recovery.h"
#include "logging/log.h"

#include "await_task.h"
#include "chunk_test_environment.h"
#include "chunk_test_media.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Metadata for a session with a single record, whose index stays at the default 0. The session id
// is independent of the folder the metadata is later written to.
QByteArray oneChunkMetadata(const QString &sessionId, const QString &status = QStringLiteral("pending"),
                            const QString &filePath = QStringLiteral("/elsewhere/chunk_000.m4a"))
{
    ChunkRecord record;
    record.filePath = filePath;
    record.durationMs = 1000;
    // Dereferenced without a check, so callers must pass a status name that chunkStatusFromName
    // knows.
    record.status = *chunkStatusFromName(status);
    return encodeChunkMetadata({sessionId, {record}});
}

} // namespace

class TestChunkSessionRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeChunkClock> m_clock = std::make_shared<FakeChunkClock>();

    QString root() const { return m_dir->path(); }

    // A session folder; metadata written when given.
    QString sessionFolder(const QString &name, const std::optional<QByteArray> &metadata = std::nullopt)
    {
        const QString folder = QDir(root()).filePath(name);
        QDir().mkpath(folder);
        if (metadata) {
            writeFileWhole(QDir(folder).filePath(QStringLiteral("metadata.json")), *metadata);
        }
        return folder;
    }

    // Runs one recovery over root() and waits for its result. The ChunkSessionRecovery temporary
    // lives until the end of the full expression, so it is still there while awaitTask waits on
    // its task. A null result means that no session was recovered.
    std::unique_ptr<ChunkManager> recover()
    {
        return awaitTask(ChunkSessionRecovery(testChunkEnvironment(root(), m_clock)).recoverNewestSession());
    }

private Q_SLOTS:
    // Runs before each data row too; replacing the pointer deletes the previous folder with its
    // contents.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void choosesTheNewestFolderWithMetadata_data()
    {
        // Each folder: its name, then its metadata ("-" for none).
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("recovered");
        const QString none = QStringLiteral("-");
        // All valid rows carry session id "1" whatever their folder is called, so the id check at
        // the end shows that the id is read from the metadata and not from the folder name.
        const QString valid = QString::fromUtf8(oneChunkMetadata(QStringLiteral("1")));
        QTest::newRow("nothing left behind") << QStringList{} << QString();
        // chunks_200 is passed over for lack of metadata. Of the two left, chunks_x ranks as 0 and
        // loses to 100 although its name sorts last.
        QTest::newRow("newest has no metadata, a name without a number counts as 0")
            << QStringList{QStringLiteral("chunks_100"), valid, QStringLiteral("chunks_200"), none,
                           QStringLiteral("chunks_x"), valid}
            << QStringLiteral("chunks_100");
        // As text "chunks_9" sorts after "chunks_10"; as numbers 10 is the newer.
        QTest::newRow("newest by number, not by name")
            << QStringList{QStringLiteral("chunks_9"), valid, QStringLiteral("chunks_10"), valid}
            << QStringLiteral("chunks_10");
        QTest::newRow("other folders are not sessions")
            << QStringList{QStringLiteral("chunk_500"), valid, QStringLiteral("rec_600"), valid} << QString();
        // The choice of folder depends on metadata.json being there, not on its being readable:
        // chunks_300 is picked, fails to parse, and the valid chunks_100 is left alone.
        QTest::newRow("corrupt newest metadata gives none, older ones are not tried")
            << QStringList{QStringLiteral("chunks_100"), valid, QStringLiteral("chunks_300"),
                           QStringLiteral("{\"sessionId\":")}
            << QString();
        QTest::newRow("a rejected record gives none")
            << QStringList{QStringLiteral("chunks_100"),
                           QStringLiteral("{\"sessionId\":\"1\",\"chunks\":[{\"index\":0,\"filePath\":\"p\","
                                          "\"durationMs\":1,\"status\":\"done\"}]}")}
            << QString();
    }
    void choosesTheNewestFolderWithMetadata()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, recovered);
        // The list holds pairs, so the index moves by two: entries 0 and 1 make the first folder,
        // 2 and 3 the second. An empty list creates no folder at all.
        for (qsizetype i = 0; i + 1 < folders.size(); i += 2) {
            const QString metadata = folders.at(i + 1);
            sessionFolder(folders.at(i), metadata == QStringLiteral("-") ? std::nullopt
                                                                         : std::optional(metadata.toUtf8()));
        }
        const std::unique_ptr<ChunkManager> manager = recover();
        if (recovered.isEmpty()) {
            QVERIFY(!manager);
            return;
        }
        QVERIFY(manager);
        QCOMPARE(manager->sessionFolder(), QDir(root()).filePath(recovered));
        QCOMPARE(manager->sessionId(), QStringLiteral("1"));
    }

    void aStoredPathIsNeverTrusted()
    {
        const QString folder =
            sessionFolder(QStringLiteral("chunks_100"),
                          oneChunkMetadata(QStringLiteral("100"), QStringLiteral("pending"),
                                           QStringLiteral("/etc/passwd")));
        const std::unique_ptr<ChunkManager> manager = recover();
        QVERIFY(manager);
        // The path is rebuilt inside the session folder, and even the file name "passwd" is gone:
        // the record with index 0 becomes chunk_000.m4a.
        QCOMPARE(manager->chunks().first().filePath, QDir(folder).filePath(QStringLiteral("chunk_000.m4a")));
        // The named part does not exist, so there is nothing to join.
        QCOMPARE(manager->chunkFilePaths(), QStringList());
    }

    void theUnfinishedPartIsTakenIn_data()
    {
        // rec_ files of the temporary folder, by start time: whether each decodes and whether it joins session 100.
        QTest::addColumn<qint64>("startedMs");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("takenIn");
        QTest::newRow("recorded during the session") << qint64(150) << true << true;
        // The start of the session is an inclusive bound: 100 joins session 100, while 99 in the
        // next row does not.
        QTest::newRow("started with the session") << qint64(100) << true << true;
        QTest::newRow("older than the session") << qint64(99) << true << false;
        // 250 lies past the start of session 200, so it is not given to session 100, even though
        // session 200 has no metadata and cannot be recovered itself.
        QTest::newRow("recorded during a later session") << qint64(250) << true << false;
        QTest::newRow("does not decode") << qint64(150) << false << false;
    }
    void theUnfinishedPartIsTakenIn()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
        QFETCH(qint64, startedMs);
        QFETCH(bool, decodes);
        QFETCH(bool, takenIn);
        // GIVEN session 100 with one part, a later session 200 that died before its first part, and a recording
        const QString folder = sessionFolder(QStringLiteral("chunks_100"), oneChunkMetadata(QStringLiteral("100")));
        writeFileWhole(QDir(folder).filePath(QStringLiteral("chunk_000.m4a")), QByteArrayLiteral("first"));
        // Without metadata this folder is not recovered, but its number still ends the time span
        // of session 100.
        sessionFolder(QStringLiteral("chunks_200"));
        const QString recording = QDir(root()).filePath(QStringLiteral("rec_%1.m4a").arg(startedMs));
        if (decodes) {
            QVERIFY(makeTone(recording, 2.0));
        } else {
            // Not empty, so that it is the failed decoding and not the size that keeps it out.
            writeFileWhole(recording, QByteArray(4096, 'x'));
        }
        // Read before recovery, because a recording that is taken in no longer exists under its
        // old name afterwards.
        const QByteArray recorded = readWholeFile(recording);

        const std::unique_ptr<ChunkManager> manager = recover();

        QVERIFY(manager);
        QCOMPARE(manager->sessionId(), QStringLiteral("100"));
        if (!takenIn) {
            QCOMPARE(manager->chunks().size(), 1);
            // A recording that does not join stays where it was, byte for byte.
            QCOMPARE(readWholeFile(recording), recorded);
            return;
        }
        QCOMPARE(manager->chunks().size(), 2);
        const ChunkRecord part = manager->chunks().last();
        // The new part continues after the stored record, which has index 0.
        QCOMPARE(part.index, 1);
        QCOMPARE(part.status, ChunkStatus::pending);
        // The tone lasts 2.0 s, so 1901 to 2099 ms pass; an encoded file need not match the
        // requested length exactly.
        QVERIFY(qAbs(part.durationMs - 2000) < 100);
        QCOMPARE(readWholeFile(part.filePath), recorded);
        QVERIFY(!QFileInfo::exists(recording));
        // The stored pending part and the adopted one both count as in flight.
        QCOMPARE(manager->inFlight(), 2);
        // The metadata on disk lists it, so a second crash keeps it too.
        awaitTask(manager->waitForDiskWrites());
        const ChunkSessionMetadata stored =
            decodeChunkMetadata(readWholeFile(QDir(folder).filePath(QStringLiteral("metadata.json"))));
        QCOMPARE(stored.chunks, manager->chunks());
    }

    void anUnsafeTemporaryFolderGivesNone()
    {
        ChunkSessionEnvironment environment = testChunkEnvironment(root(), m_clock);
        // The exception must not leave the awaited task; recovery turns it into a log line and a
        // null manager.
        environment.temporaryFolder = []() -> QString { throw std::runtime_error("not ours"); };
        QStringList logged;
        setLogSink([&](const QString &line) { logged.append(line); });
        const std::unique_ptr<ChunkManager> manager = awaitTask(ChunkSessionRecovery(environment).recoverNewestSession());
        // The sink refers to the local list, so it is removed before the checks, which return from
        // the function when they fail.
        setLogSink({});
        QVERIFY(!manager);
        QVERIFY(logged.join(u'\n').contains(QStringLiteral("[ChunkManager] Recovery failed: ")));
    }
};

QTEST_GUILESS_MAIN(TestChunkSessionRecovery)
#include "tst_chunk_session_recovery.moc"
